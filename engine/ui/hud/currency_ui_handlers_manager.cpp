/*
 * Keeps the counters on the screen in lists by currency number and flies reward icons to them. The
 * newest counter in a list is the one that icons aim at. A flight also needs an animation root,
 * which a helper component hands over directly or, when it wakes before the registry, leaves in
 * the container for the constructor to pick up. AnimateCharging brings both ends of the path into
 * the root's space, and DoAnimation runs the tween and reports back through the caller's callback.
 */
#include "engine/ui/hud/currency_ui_handlers_manager.h"

#include "engine/core/container.h"
#include "engine/core/scene_utils.h"
#include "engine/ui/hud/currency_ui_handler.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <ranges>

namespace OrvelEngine::UI
{
namespace
{

constexpr float FlightSeconds = 0.7f;
// The icon rests on the counter this long before it is destroyed, so an undisturbed flight reports
// back after about 0.75 seconds.
constexpr float LingerSeconds = 0.05f;

// Matches by address, so two counters of the same currency are told apart. Use the iterator before
// the list changes.
auto FindHandler(std::vector<Ref<ICurrencyUIHandler>>& list, const ICurrencyUIHandler& handler)
{
    return std::ranges::find(list, &handler, &Ref<ICurrencyUIHandler>::Get);
}

} // namespace

void ICurrencyUIHandlersManager::Describe(Type<ICurrencyUIHandlersManager>& type)
{
    type.Method("RegisterAnimationRoot", &ICurrencyUIHandlersManager::RegisterAnimationRoot)
        .Method("RegisterHandler", &ICurrencyUIHandlersManager::RegisterHandler)
        .Method("UnregisterHandler", &ICurrencyUIHandlersManager::UnregisterHandler)
        .Method("GetHandler", &ICurrencyUIHandlersManager::GetHandler)
        .Method("SuspendUpdate", &ICurrencyUIHandlersManager::SuspendUpdate)
        .Method("ResumeUpdate", &ICurrencyUIHandlersManager::ResumeUpdate)
        .Method("AnimateCharging", &ICurrencyUIHandlersManager::AnimateCharging);
}

CurrencyUIHandlersManager::CurrencyUIHandlersManager()
{
    if (const auto* helper = Container::TryGet<IRewardsAnimRootHelper>())
    {
        // Virtual dispatch does not reach a derived class while this constructor runs, so an
        // override there would not see this root.
        CurrencyUIHandlersManager::RegisterAnimationRoot(helper->ContentRoot(), helper->GetCanvas());
    }
}

void CurrencyUIHandlersManager::RegisterAnimationRoot(RectTransform& root, Canvas& canvas)
{
    contentRoot = &root;
    rootCanvas = &canvas;
    // With the pivot in the zero corner, the root's local points count from the same origin as the
    // anchored positions of a child anchored at zero. AnimateCharging relies on this for its
    // destination.
    root.SetPivot({});
    root.StretchToParent();
}

void CurrencyUIHandlersManager::RegisterHandler(ICurrencyUIHandler& handler)
{
    auto& list = handlers[handler.GetCurrencyType().Number()];
    // A second registration is refused and keeps the order as it was, so a single
    // UnregisterHandler removes the counter.
    if (FindHandler(list, handler) != list.end())
    {
        logger.ErrorFormat("Handler for '{0}' with same reference already exist!", handler.GetCurrencyType());
        return;
    }
    list.emplace_back(&handler);
}

void CurrencyUIHandlersManager::UnregisterHandler(ICurrencyUIHandler& handler)
{
    // The counter must report the same currency as when it was registered, or the wrong list is
    // searched.
    auto& list = handlers[handler.GetCurrencyType().Number()];
    const auto found = FindHandler(list, handler);
    if (found == list.end())
    {
        logger.ErrorFormat("Handler for '{0}' doesn't exist!", handler.GetCurrencyType());
        return;
    }
    list.erase(found);
}

ICurrencyUIHandler* CurrencyUIHandlersManager::GetHandler(Currencies::CurrencyId currencyType) const
{
    const auto found = handlers.find(currencyType.Number());
    // A list stays in the map after its last counter has gone, so an empty list counts as none
    // too.
    if (found == handlers.end() || found->second.empty())
    {
        logger.WarningFormat("There is no handler for currency '{0}'!", currencyType);
        return nullptr;
    }
    // With A and then B registered this gives B, and A again once B has been unregistered.
    return found->second.back();
}

void CurrencyUIHandlersManager::SuspendUpdate(bool latestOnly)
{
    for (const auto& [currency, list] : handlers)
    {
        // Newest first, so that with `latestOnly` the one counter suspended is the one GetHandler
        // returns, which is where the icon will land.
        for (const auto& handler : std::views::reverse(list))
        {
            handler->SuspendUpdate();
            if (latestOnly)
            {
                break;
            }
        }
    }
}

void CurrencyUIHandlersManager::ResumeUpdate()
{
    for (const auto& [currency, list] : handlers)
    {
        // No record is kept of which counters were suspended, so the call goes to the older ones
        // that `latestOnly` passed over as well.
        for (const auto& handler : std::views::reverse(list))
        {
            handler->ResumeUpdate();
        }
    }
}

void CurrencyUIHandlersManager::AnimateCharging(Node& object, Currencies::CurrencyId currency,
                                                Callback<void(bool)> onComplete)
{
    const ICurrencyUIHandler* handler = GetHandler(currency);
    if (!handler)
    {
        // GetHandler has logged its warning by now, even if the common handler goes on to receive
        // the icon.
        handler = GetCommonHandler(currency);
    }
    if (!handler)
    {
        onComplete(false);
        return;
    }
    // The caller has locked the counters, and perhaps the controls, until it hears back.
    if (!contentRoot || !rootCanvas || !handler->AnimationTarget())
    {
        logger.ErrorFormat("No animation root or target for currency '{0}'!", currency);
        onComplete(false);
        return;
    }

    Node& root = contentRoot->GetNode();
    const Vector3 destination =
        root.InverseTransformPoint(CentreOnRootCanvas(*handler->AnimationTarget(), handler->RootCanvas()));

    auto& rect = object.GetOrAddComponent<RectTransform>();
    // Start and size are read before SetParent, while the object still sits under its old canvas;
    // the move does not preserve its place.
    const Vector3 start = CentreOnRootCanvas(rect, object.GetComponentInParent<Canvas>(true));
    const Vector2 size = rect.Size();
    object.SetParent(&root, false);
    rect.SetPivot(Utils::vector2Half);
    // Anchors in the zero corner make anchored positions match `destination`, and the central
    // pivot brings the icon's middle there. Size follows the anchors because it depends on them,
    // and the position comes last.
    rect.SetAnchors({}, {});
    rect.SetSize(size);
    object.SetPosition(start);

    DoAnimation(object, rect, {destination.x, destination.y}, std::move(onComplete));
}

Vector3 CurrencyUIHandlersManager::CentreOnRootCanvas(const RectTransform& rect, const Canvas* canvas) const
{
    // Screen space is the common ground between two canvases that may be projected differently. A
    // rect without a canvas is taken to lie on the root canvas.
    const Vector2 centre = rect.WorldBounds().Center();
    const Vector3 screen = Utils::CanvasToScreenPoint(centre, canvas ? *canvas : *rootCanvas);
    return Utils::ScreenToCanvasPoint({screen.x, screen.y}, *rootCanvas);
}

void CurrencyUIHandlersManager::DoAnimation(Node& object, RectTransform& rect, Vector2 destination,
                                            Callback<void(bool)> onComplete)
{
    const Callback<void()> onLost(this, [onComplete] { onComplete(true); });
    const Callback<void()> onLanded(this, [&object, onComplete] {
        object.Destroy();
        onComplete(false);
    });
    Tween::Value(&object, rect.AnchoredPosition(), destination, FlightSeconds,
                 Callback<void(Vector2)>(&rect, &RectTransform::SetAnchoredPosition))
        .Ease(Ease::InOutQuad)
        .OnOwnerGone(onLost)
        .OnComplete(this, [&object, onLanded, onLost] {
            // The wait is a second tween and needs its own onLost, or an icon destroyed during the
            // pause would leave the caller without an answer.
            Tween::Wait(&object, LingerSeconds).OnOwnerGone(onLost).OnComplete(onLanded);
        });
}

void RewardsAnimRootHelperAbstract::Describe(Type<RewardsAnimRootHelperAbstract>& type)
{
    type.Base<Component>()
        .Field("contentRoot", &RewardsAnimRootHelperAbstract::contentRoot)
        .Field("canvas", &RewardsAnimRootHelperAbstract::canvas);
}

RectTransform& RewardsAnimRootHelperAbstract::ContentRoot() const
{
    return *contentRoot;
}

Canvas& RewardsAnimRootHelperAbstract::GetCanvas() const
{
    return *canvas;
}

void RewardsAnimRootHelperAbstract::OnCreate()
{
    if (auto* manager = FindManager())
    {
        manager->RegisterAnimationRoot(ContentRoot(), GetCanvas());
    }
    else
    {
        Container::Register<IRewardsAnimRootHelper>(this);
    }
}

} // namespace OrvelEngine::UI
