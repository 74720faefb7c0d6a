#pragma once

#include "engine/store/marketing/in_app_messages_handler.h"
#include "platform/services/in_app_messages.h"

#include <memory>
#include <vector>

namespace Game::Marketing
{

/// The local test campaigns of in-app messages: read from the remote value "test_inapp_messages", a list of objects
/// with "id", "min_level", "title", "text", "button" and "link", each message shown once when the player has
/// reached its level. It owns the desktop messaging source and the engine's handler of its messages.
class TestInAppCampaigns final : public virtual Object
{
public:
    static constexpr const char* RemoteKey = "test_inapp_messages";

    TestInAppCampaigns();

    const std::shared_ptr<OrvelEngine::Marketing::InAppMessagesHandler>& Handler() const { return handler; }
    /// Shows the next message that is due, if any; true when one shows.
    bool ShowNext();

    /// The campaigns as configured; a malformed value is logged and reads as none.
    static std::vector<InAppMessage> ReadCampaigns();

    static void Describe(Type<TestInAppCampaigns>& type);

private:
    std::shared_ptr<DesktopInAppMessages> source;
    std::shared_ptr<OrvelEngine::Marketing::InAppMessagesHandler> handler;
};

} // namespace Game::Marketing
