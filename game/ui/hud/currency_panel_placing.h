#pragma once

#include "engine/core/vocabulary.h"
#include "game/economy/currency.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::UI
{

/// Lays a window's currency panel, the slave, over the HUD's panel of that currency, the master, so that the figure
/// does not move when the window opens.
class CurrencyPanelPlacing final : public Component
{
public:
    static void Describe(Type<CurrencyPanelPlacing>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Canvas& GetCanvas();
    void PlaceOver(CurrencyPanelPlacing& other);

    Ref<Canvas> canvas;
    /// Take the window manager's canvas, not the nearest one.
    bool winCanvas = false;
    CurrencyType currency = CurrencyType::Unknown;
    bool master = false;
    bool slave = false;
    Ref<RectTransform> rt;
};

} // namespace Game::UI
