/*
 * Moves a slave panel onto the master panel of the same currency. Masters enter themselves in
 * RefList when enabled, and a slave looks its master up there when it is enabled itself, so the
 * master has to come first. The position is taken once at that moment and is not followed
 * afterwards.
 */
#include "game/ui/hud/currency_panel_placing.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/scene_utils.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/types/type.h"

#include <map>

namespace Game::UI
{
namespace
{

/// For each currency, the master that was enabled last.
std::map<CurrencyType, Ref<CurrencyPanelPlacing>> RefList;

} // namespace

void CurrencyPanelPlacing::Describe(Type<CurrencyPanelPlacing>& type)
{
    type.Base<Component>()
        .Field("_winCanvas", &CurrencyPanelPlacing::winCanvas)
        .Field("_type", &CurrencyPanelPlacing::currency)
        .Field("_master", &CurrencyPanelPlacing::master)
        .Field("_slave", &CurrencyPanelPlacing::slave);
}

void CurrencyPanelPlacing::OnCreate()
{
    // Exactly one of the two flags must be set. Otherwise both are cleared, which turns OnEnable
    // and OnDisable into no-ops for this panel.
    if (master == slave || currency == CurrencyType::Unknown)
    {
        EngineLog.ErrorFormat("{0} '{1}': Wrong settings!", "CurrencyPanelPlacing", currency);
        master = slave = false;
        return;
    }
    rt = GetComponent<RectTransform>();
}

void CurrencyPanelPlacing::OnEnable()
{
    if (master)
    {
        RefList[currency] = this;
    }
    else if (slave && RefList[currency])
    {
        PlaceOver(*RefList[currency]);
    }
    else if (slave)
    {
        EngineLog.ErrorFormat("{0} '{1}': Master is not registered!", "CurrencyPanelPlacing", currency);
    }
}

void CurrencyPanelPlacing::OnDisable()
{
    // A newer master may have taken the entry. If A is disabled after B replaced it, B stays
    // registered.
    if (master && RefList[currency].Get() == this)
    {
        RefList.erase(currency);
    }
}

Canvas& CurrencyPanelPlacing::GetCanvas()
{
    if (!canvas)
    {
        canvas = winCanvas ? Container::Get<IWindowsManager>()->GetCanvas() : GetComponentInParent<Canvas>();
    }
    return *canvas;
}

void CurrencyPanelPlacing::PlaceOver(CurrencyPanelPlacing& other)
{
    const Vector3 corner = other.rt->WorldCorners().front();
    // The two panels may lie on different canvases, so the corner travels through screen space
    // into this panel's canvas and then into its parent's space.
    const Vector3 screen = Utils::CanvasToScreenPoint({corner.x, corner.y}, other.GetCanvas());
    const Vector3 local =
        GetNode().Parent()->InverseTransformPoint(Utils::ScreenToCanvasPoint({screen.x, screen.y}, GetCanvas()));
    // The node is positioned by its pivot, not its corner. For a size of 200 by 80 and a pivot of
    // 0.5, 0.5 this adds 100 and 40.
    const Vector2 toPivot = rt->Size() * rt->Pivot();
    GetNode().SetLocalPosition({local.x + toPivot.x, local.y + toPivot.y, GetNode().LocalPosition().z});
}

} // namespace Game::UI
