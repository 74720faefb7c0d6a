/*
 * Hooks two steps into every frame: one lets the current EventSystem process its events, the other
 * brings canvases, layouts and materials up to date.
 */
#include "platform/app/ui.h"

#include "platform/objects/frame.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/controls/alert_window.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/layout.h"
#include "platform/ui/text/text_sprite_asset.h"

namespace Platform
{

namespace
{

void ProcessEvents()
{
    // A frame with no current event system simply skips this step.
    if (EventSystem* events = EventSystem::Current())
    {
        events->Process();
    }
}

void PrepareCanvases()
{
    // Layouts and materials marked dirty are rebuilt only after the canvases are fitted.
    Canvas::FitAll();
    Layout::RebuildDirty();
    Graphic::RebuildDirtyMaterials();
}

} // namespace

void InstallUi()
{
    TextSpriteAsset::SetDefault(nullptr);
    Frame::On(FramePhase::UiEvents).AddListener(&ProcessEvents);
    Frame::On(FramePhase::Layout).AddListener(&PrepareCanvases);
    AlertWindow::Install();
}

} // namespace Platform
