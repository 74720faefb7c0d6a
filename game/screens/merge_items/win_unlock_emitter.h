#pragma once

#include "engine/ui/windows/window_abstract.h"

#include <memory>

namespace Platform
{
class Template;
}

namespace Game::UI
{
class CurrencyTextButton;
}

namespace Game::Windows
{

/// Offers to unlock a resting emitter for diamonds or a video, and shows what it drops.
/// Arguments: what to do once paid; what to do after a video, or nothing when none is offered; the price in diamonds;
/// the board's settings; the emitter's configuration; its rectangle; the board's canvas.
class WinUnlockEmitter final : public WindowAbstract
{
public:
    static void Describe(Type<WinUnlockEmitter>& type);

    bool PauseSceneAnimation() const override { return false; }
    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;
    void OnDestroy() override;

private:
    void SetPrice(int value);
    void OnPurchaseClick();
    void OnAdsClick();
    /// Runs `action` and closes the window when it is told of a success.
    Callback<void(bool)> UnlockOnSuccess(const Callback<void()>& action);
    void RemovePanel();

    Ref<Game::UI::CurrencyTextButton> btnPurchase;
    Ref<Button> btnAds;
    std::shared_ptr<Template> emitterInfoPanelTemplate;

    Callback<void()> onPurchase;
    Callback<void()> onShowAds;
    int price = 0;
    /// Lies outside the window, beside the emitter.
    Ref<Node> panel;
};

} // namespace Game::Windows
