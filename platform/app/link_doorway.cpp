/*
 * Polls for links once a frame and answers each by storing it, raising the window and sending a
 * pause and resume.
 */
#include "platform/app/link_doorway.h"

#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"

namespace Platform
{

LinkDoorway::LinkDoorway(const std::filesystem::path& folder, Window& window) : listener(folder), window(window)
{
    listener.SetOnLink({this, &LinkDoorway::OnLink});
    Frame::On(FramePhase::Begin).AddListener(this, [this] { listener.Poll(); });
}

LinkDoorway::~LinkDoorway()
{
    Frame::On(FramePhase::Begin).RemoveListenersOf(this);
}

void LinkDoorway::OnLink(const std::string& link)
{
    // Stored first, so that whatever reads the launch link on resume finds the new one.
    LaunchLink::Set(link);
    window.Raise();
    Lifecycle::SetPaused(true);
    Lifecycle::SetPaused(false);
}

} // namespace Platform
