#pragma once

#include "platform/core/object.h"
#include "platform/os/launch_link.h"

#include <filesystem>

namespace Platform
{

class Window;

/// Takes the links that later copies of the program hand over, at the start of each frame: each becomes the launch
/// link, and the game comes to the front and resumes with it, as it does on a phone.
class LinkDoorway final : public virtual Object
{
public:
    /// `folder` is the data folder, which the caller holds locked.
    LinkDoorway(const std::filesystem::path& folder, Window& window);
    ~LinkDoorway() override;
    LinkDoorway(const LinkDoorway&) = delete;
    LinkDoorway& operator=(const LinkDoorway&) = delete;

    bool IsListening() const { return listener.IsListening(); }

private:
    void OnLink(const std::string& link);

    LinkListener listener;
    Window& window;
};

} // namespace Platform
