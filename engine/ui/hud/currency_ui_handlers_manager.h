#pragma once

#include "engine/core/logger.h"
#include "engine/core/vocabulary.h"
#include "engine/economy/currencies.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"

#include <map>
#include <vector>

namespace Platform
{
class Canvas;
class RectTransform;
} // namespace Platform

namespace OrvelEngine::UI
{

class ICurrencyUIHandler;

/// Knows the counters on the screen, and flies icons to them. So that a figure rises just as its icon lands:
///
///     counters->SuspendUpdate(true);
///     // ... change the balance ...
///     counters->AnimateCharging(icon, currency, {counters, [counters](bool) { counters->ResumeUpdate(); }});
class ICurrencyUIHandlersManager : public virtual Object
{
public:
    static void Describe(Type<ICurrencyUIHandlersManager>& type);

    /// Icons fly under `root`, which is stretched over its parent.
    virtual void RegisterAnimationRoot(RectTransform& root, Canvas& canvas) = 0;
    virtual void RegisterHandler(ICurrencyUIHandler& handler) = 0;
    virtual void UnregisterHandler(ICurrencyUIHandler& handler) = 0;
    /// The one registered last; null, with a warning, when the currency has none.
    virtual ICurrencyUIHandler* GetHandler(Currencies::CurrencyId currencyType) const = 0;

    /// With `latestOnly`, older counters of a currency go on following the balance.
    virtual void SuspendUpdate(bool latestOnly) = 0;
    virtual void ResumeUpdate() = 0;

    /// Takes `object` over, flies it to the currency's counter and destroys it there. `onComplete` runs once: with
    /// false on landing, and with true when the object was destroyed on the way. With nowhere to fly it runs at once,
    /// with false, and the object is left alone.
    virtual void AnimateCharging(Node& object, Currencies::CurrencyId currency, Callback<void(bool)> onComplete) = 0;
};

class CurrencyUIHandlersManager : public virtual ICurrencyUIHandlersManager
{
public:
    /// Takes over the animation root of a helper that woke earlier.
    CurrencyUIHandlersManager();

    void RegisterAnimationRoot(RectTransform& root, Canvas& canvas) override;
    void RegisterHandler(ICurrencyUIHandler& handler) override;
    void UnregisterHandler(ICurrencyUIHandler& handler) override;
    ICurrencyUIHandler* GetHandler(Currencies::CurrencyId currencyType) const override;
    void SuspendUpdate(bool latestOnly) override;
    void ResumeUpdate() override;
    void AnimateCharging(Node& object, Currencies::CurrencyId currency, Callback<void(bool)> onComplete) override;

protected:
    /// Where a currency without a counter flies.
    virtual ICurrencyUIHandler* GetCommonHandler(Currencies::CurrencyId) const { return nullptr; }
    /// `destination` is an anchored position.
    virtual void DoAnimation(Node& object, RectTransform& rect, Vector2 destination, Callback<void(bool)> onComplete);

    const ConsoleLogger logger{"CurrencyUIHandlersManager"};

private:
    Vector3 CentreOnRootCanvas(const RectTransform& rect, const Canvas* canvas) const;

    /// By the currency's number, each list in the order of registration.
    std::map<int, std::vector<Ref<ICurrencyUIHandler>>> handlers;
    Ref<RectTransform> contentRoot;
    Ref<Canvas> rootCanvas;
};

/// An animation root that waits in the container for the registry to be created.
class IRewardsAnimRootHelper : public virtual Object
{
public:
    virtual RectTransform& ContentRoot() const = 0;
    virtual Canvas& GetCanvas() const = 0;
};

/// Names the animation root in a scene, whether that is loaded before the registry exists or after.
class RewardsAnimRootHelperAbstract : public Component, public IRewardsAnimRootHelper
{
public:
    static void Describe(Type<RewardsAnimRootHelperAbstract>& type);

    RectTransform& ContentRoot() const override;
    Canvas& GetCanvas() const override;

protected:
    /// Null when there is no registry yet.
    virtual ICurrencyUIHandlersManager* FindManager() const = 0;
    void OnCreate() override;

private:
    Ref<RectTransform> contentRoot;
    Ref<Canvas> canvas;
};

} // namespace OrvelEngine::UI
