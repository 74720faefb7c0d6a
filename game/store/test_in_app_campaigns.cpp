/*
 * Turns a remote config value into a list of in-app messages and hands it, with the player's
 * level, to the desktop source that shows them. The value is read and parsed anew on each
 * ShowNext, so nothing is cached here and a changed value counts from the next call. The engine's
 * handler is built on the same source, which ties the messages shown here to it.
 */
#include "game/store/test_in_app_campaigns.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "game/data/game_remote_config.h"
#include "game/economy/player_game.h"
#include "platform/json/json.h"
#include "platform/types/type.h"

namespace Game::Marketing
{

namespace
{

const ConsoleLogger Logger("TestInAppCampaigns");

// A member that is missing or of another type gives an empty text, so get is not reached with a
// type it would throw on.
std::string TextOf(const Json& object, std::string_view name)
{
    const Json* member = FindJsonMember(object, name);
    return member && member->is_string() ? member->get<std::string>() : "";
}

} // namespace

TestInAppCampaigns::TestInAppCampaigns()
    : source(std::make_shared<DesktopInAppMessages>()),
      handler(std::make_shared<OrvelEngine::Marketing::InAppMessagesHandler>(source))
{
}

std::vector<InAppMessage> TestInAppCampaigns::ReadCampaigns()
{
    const auto* config = Container::TryGet<IGameRemoteConfig>();
    const std::string text = config ? config->GetStringValue(RemoteKey) : "";
    // No config service and an unset value both end here, ahead of the parser, so neither logs a
    // warning.
    if (text.empty())
    {
        return {};
    }
    const Result<Json> parsed = ParseJson(text);
    if (!parsed || !parsed->is_array())
    {
        Logger.WarningFormat("The remote value '{0}' is no list of messages, and is read as none", RemoteKey);
        return {};
    }
    std::vector<InAppMessage> messages;
    for (const Json& entry : *parsed)
    {
        // An entry that is no object still adds a message, with empty texts and level 0. A level
        // of "5" or 5.5 is no integer and reads as 0 as well.
        const Json* level = entry.is_object() ? FindJsonMember(entry, "min_level") : nullptr;
        messages.push_back({.id = entry.is_object() ? TextOf(entry, "id") : "",
                            .minLevel = level && level->is_number_integer() ? level->get<int>() : 0,
                            .title = entry.is_object() ? TextOf(entry, "title") : "",
                            .text = entry.is_object() ? TextOf(entry, "text") : "",
                            .button = entry.is_object() ? TextOf(entry, "button") : "",
                            .link = entry.is_object() ? TextOf(entry, "link") : ""});
    }
    return messages;
}

bool TestInAppCampaigns::ShowNext()
{
    const auto* player = Container::TryGet<IPlayerGame>();
    // Without a registered player the level counts as 0.
    return source->ShowNext(ReadCampaigns(), player ? player->Level() : 0);
}

void TestInAppCampaigns::Describe(Type<TestInAppCampaigns>& type)
{
    type.Constructor<>()
        .Property("Handler", &TestInAppCampaigns::Handler)
        .Method("ShowNext", &TestInAppCampaigns::ShowNext);
}

} // namespace Game::Marketing
