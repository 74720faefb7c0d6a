#pragma once

#include "engine/ui/hud/currency_ui_handler.h"
#include "engine/ui/hud/currency_ui_handlers_manager.h"
#include "game/economy/currency.h"
#include "game/ui/vocabulary.h"

namespace Game::UI
{

/// The registry of currency counters, under the interface by which the container holds it.
class ICurrencyUIHandlersManager : public virtual OrvelEngine::UI::ICurrencyUIHandlersManager
{
public:
    static void Describe(Type<ICurrencyUIHandlersManager>& type);
};

/// A currency without a counter flies to the CurrencyUIHandlerStub.
class CurrencyUIHandlersManager final : public OrvelEngine::UI::CurrencyUIHandlersManager,
                                        public ICurrencyUIHandlersManager
{
public:
    static void Describe(Type<CurrencyUIHandlersManager>& type);

private:
    ICurrencyUIHandler* GetCommonHandler(Currencies::CurrencyId currencyType) const override;
};

class RewardsAnimRootHelper final : public RewardsAnimRootHelperAbstract
{
public:
    static void Describe(Type<RewardsAnimRootHelper>& type);

private:
    OrvelEngine::UI::ICurrencyUIHandlersManager* FindManager() const override;
};

/// The spot that rewards fly to when their currency has no counter on the screen.
class CurrencyUIHandlerStub final : public Component, public ICurrencyUIHandler
{
public:
    static void Describe(Type<CurrencyUIHandlerStub>& type);

    /// The one that woke last; null once that is gone.
    static CurrencyUIHandlerStub* Instance();

    Currencies::CurrencyId GetCurrencyType() const override { return CurrencyType::Unknown; }
    RectTransform* AnimationTarget() const override { return animTarget; }
    Canvas* RootCanvas() const override { return canvas; }
    void SuspendUpdate() override {}
    void ResumeUpdate() override {}

private:
    void OnCreate() override;

    Ref<Canvas> canvas;
    Ref<RectTransform> animTarget;
};

} // namespace Game::UI
