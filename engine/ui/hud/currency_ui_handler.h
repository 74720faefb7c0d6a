#pragma once

#include "engine/economy/currencies.h"
#include "engine/ui/widgets/localized_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Platform
{
class Button;
}

namespace OrvelEngine
{
class IPlayer;
}

namespace OrvelEngine::UI
{

class ICurrencyUIHandlersManager;

/// A place on the screen that stands for a currency: where its rewards fly, and whose figure can wait for them.
class ICurrencyUIHandler : public virtual Object
{
public:
    static void Describe(Type<ICurrencyUIHandler>& type);

    virtual Currencies::CurrencyId GetCurrencyType() const = 0;
    /// Rewards aim at its centre.
    virtual RectTransform* AnimationTarget() const = 0;
    virtual Canvas* RootCanvas() const = 0;

    /// Ignores changes of the balance from now on. A count that is under way goes on to its end.
    virtual void SuspendUpdate() = 0;
    /// Counts to the present balance.
    virtual void ResumeUpdate() = 0;
};

/// A text that shows one of the player's balances, and counts towards it when it changes. The text's key, if it has
/// one, names a template that gets the figure as {0}.
class CurrencyUIHandlerAbstract : public LocalizedText, public ICurrencyUIHandler
{
public:
    static void Describe(Type<CurrencyUIHandlerAbstract>& type);

    RectTransform* AnimationTarget() const override { return animTarget; }
    Canvas* RootCanvas() const override { return rootCanvas; }
    void SuspendUpdate() override { suspended = true; }
    void ResumeUpdate() override;

    /// The figure now shown.
    std::int64_t CurrentValue() const { return currentValue; }

protected:
    virtual IPlayer* FindPlayer() const = 0;
    /// Null when there is no registry.
    virtual ICurrencyUIHandlersManager* FindManager() const = 0;

    /// In units per second.
    virtual double MinAnimSpeed() const { return 50; }
    /// In seconds.
    virtual double MaxAnimTime() const { return 1.5; }
    virtual bool AnimationAllowed() const { return true; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    virtual void OnCurrencyChanged(Currencies::CurrencyId currency, std::int64_t prevValue, std::int64_t curValue);
    /// Counts to a value. For this and SetCurrentValue, nothing stands for the present balance.
    virtual void CurrencyChanged(std::optional<std::int64_t> curValue);
    /// Shows a value at once.
    virtual void SetCurrentValue(std::optional<std::int64_t> value);
    virtual void SetValue(std::int64_t value);
    virtual std::int64_t GetValue() const;
    virtual std::string FormatValue(std::int64_t value) const;
    virtual void OnClickButton() {}

    virtual void StartAnimation();
    virtual void StopAnimation() { animationInProgress = false; }
    virtual void CalcAnimSpeed();

    IPlayer& Player() const;

    Ref<Button> btnAction;

private:
    Ref<RectTransform> animTarget;
    Ref<Canvas> rootCanvas;
    Ref<IPlayer> player;
    Ref<ICurrencyUIHandlersManager> registeredWith;
    std::optional<std::string> textTemplate;

    bool suspended = false;
    bool animationInProgress = false;
    double animationValue = 0;
    std::int64_t currentValue = 0;
    std::int64_t targetValue = 0;
    double animSpeed = 0;
};

} // namespace OrvelEngine::UI
