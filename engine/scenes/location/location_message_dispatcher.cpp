/*
 * Hands a message straight to the scene's OnMessage when the scene exists and is active, and
 * otherwise queues it under the scene's name. Each queue lives in messagesCache and as one text
 * record in the database. GetMessagesForScene brings the record into the cache on first need, and
 * a change to the queue writes the whole list back. When a scene is activated, its queue is
 * drained oldest first, for as long as the scene stays active.
 */
#include "engine/scenes/location/location_message_dispatcher.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/json/json.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("LocationMessageDispatcher");

void Write(std::string_view query, const std::string& sceneName, const std::string& text)
{
    DataRequesterLocal::Instance()->ExecuteNamed(query, sceneName, text);
}

/// Null, after an error line, for a scene that can take no messages.
LocationScene* AsLocation(SceneBase* scene, const std::string& sceneName)
{
    auto* location = dynamic_cast<LocationScene*>(scene);
    if (!location)
    {
        Logger.Error("Couldn't send message to scene '" + sceneName + "' because it isn't a LocationScene!");
    }
    return location;
}
} // namespace

void ILocationMessageDispatcher::Describe(Type<ILocationMessageDispatcher>& type)
{
    // Default arguments are not part of a member function pointer, so deleteAll's default is given
    // again here and has to match the header.
    type.Method("SendMessage", &ILocationMessageDispatcher::SendMessage)
        .Method("CancelMessage", &ILocationMessageDispatcher::CancelMessage, {false})
        .Method("CancelMessages", &ILocationMessageDispatcher::CancelMessages);
}

void LocationMessageDispatcher::Describe(Type<LocationMessageDispatcher>& type)
{
    type.Base<ILocationMessageDispatcher>();
}

LocationMessageDispatcher::LocationMessageDispatcher()
{
    Container::Get<IScenesManager>()->OnSceneActivated().AddListener(this,
                                                                     &LocationMessageDispatcher::OnSceneActivated);
}

void LocationMessageDispatcher::Dispose()
{
    // The manager may already be gone from the container by now, so this asks with TryGet and
    // accepts null, where the constructor relies on Get.
    if (auto* scenes = Container::TryGet<IScenesManager>())
    {
        scenes->OnSceneActivated().RemoveListenersOf(this);
    }
}

void LocationMessageDispatcher::SendMessage(const std::string& sceneName, const std::string& message,
                                            const std::optional<std::string>& value)
{
    // True means that the message is settled, not that it was delivered: one for a scene of the
    // wrong kind is dropped instead of queued.
    if (!TryCallMessage(sceneName, {message, value}))
    {
        AddMessage(sceneName, {message, value});
    }
}

void LocationMessageDispatcher::CallMessage(LocationScene& location, const Message& message)
{
    location.OnMessage(message.name, message.value);
}

bool LocationMessageDispatcher::TryCallMessage(const std::string& sceneName, const Message& message)
{
    // A scene whose load failed before its component was found may yet be loaded again, so its messages wait.
    SceneBase* scene = Container::Get<IScenesManager>()->GetSceneObject(sceneName);
    if (!scene)
    {
        return false;
    }
    LocationScene* location = AsLocation(scene, sceneName);
    if (!location)
    {
        // Returning false would queue a message that this scene can never take.
        return true;
    }
    // The scene object exists but is not active, so the message waits in the queue for
    // OnSceneActivated.
    if (!location->Active())
    {
        return false;
    }
    CallMessage(*location, message);
    return true;
}

void LocationMessageDispatcher::AddMessage(const std::string& sceneName, Message message)
{
    // This must come before the map is indexed below, which would create an entry and make every
    // scene seem to have a record. The call also loads any stored queue, so that the new message
    // is appended to it and does not replace it. An emptied queue still counts as a record and is
    // updated, not inserted again.
    const bool hasRecord = GetMessagesForScene(sceneName) != nullptr;
    Messages& messages = messagesCache[sceneName];
    messages.push_back(std::move(message));
    Write(hasRecord ? "SceneMessagesUpdate" : "SceneMessagesInsert", sceneName, Serialize(messages));
}

void LocationMessageDispatcher::CancelMessage(const std::string& sceneName, const std::string& message, bool deleteAll)
{
    Messages* messages = GetMessagesForScene(sceneName);
    bool removed = false;
    // Walks from the newest message to the oldest, so an erase shifts only entries already
    // visited. For the names A, B, A and deleteAll false, the match at index 2 is erased and the
    // loop stops, leaving A, B; with deleteAll true it goes on to index 0 and leaves B. A scene
    // without a record starts at 0 and skips the loop.
    for (std::size_t i = messages ? messages->size() : 0; i-- > 0 && (deleteAll || !removed);)
    {
        if ((*messages)[i].name == message)
        {
            messages->erase(messages->begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    // Nothing is written when no name matched. A removal also implies that the pointer is not
    // null.
    if (removed)
    {
        Write("SceneMessagesUpdate", sceneName, Serialize(*messages));
    }
}

void LocationMessageDispatcher::CancelMessages(const std::string& sceneName)
{
    ClearMessages(sceneName, GetMessagesForScene(sceneName));
}

void LocationMessageDispatcher::ClearMessages(const std::string& sceneName, Messages* messages)
{
    if (messages)
    {
        // The queue is emptied in place and its map entry kept, so pointers to it stay valid and
        // AddMessage still sees a record.
        messages->clear();
    }
    Write("SceneMessagesUpdate", sceneName, "");
}

LocationMessageDispatcher::Messages* LocationMessageDispatcher::GetMessagesForScene(const std::string& sceneName)
{
    // The returned pointer stays good while other scenes are added, because std::map does not move
    // its elements and no entry is erased here. OnSceneActivated depends on this while its
    // handlers send messages elsewhere.
    if (const auto cached = messagesCache.find(sceneName); cached != messagesCache.end())
    {
        return &cached->second;
    }
    const auto text = DataAccess::TryGetValue<std::string>(QueriesHolder::GetQuery("SceneMessagesGet", sceneName));
    if (!text)
    {
        // The absence is not cached, so the next call asks the database again.
        return nullptr;
    }
    std::optional<Messages> messages = Deserialize(*text);
    if (!messages)
    {
        Logger.Error("Couldn't deserialize data for scene '" + sceneName + "'!\n'" + *text + "'");
    }
    // Text that can't be read becomes an empty cached queue, so the error is logged once and later
    // messages go through the update query.
    return &(messagesCache[sceneName] = std::move(messages).value_or(Messages()));
}

void LocationMessageDispatcher::OnSceneActivated(SceneBase* scene)
{
    const std::string sceneName = scene->SceneName();
    Messages* messages = GetMessagesForScene(sceneName);
    // Checked before the scene's type, so that an ordinary scene with nothing pending causes no
    // error line.
    if (!messages || messages->empty())
    {
        return;
    }
    LocationScene* location = AsLocation(scene, sceneName);
    if (!location)
    {
        // Drops the undeliverable messages; left in place, they would bring the error line back at
        // each activation.
        ClearMessages(sceneName, messages);
        return;
    }
    // What the handlers write and the emptied record reach the disk together, so that a kill cannot deliver the
    // messages again at the next visit.
    const TransactionScope transaction;
    // A handler may send or cancel messages, so each leaves the list before it is delivered. It may also leave the
    // scene, and the rest then wait for the next visit.
    while (!messages->empty() && location->Active())
    {
        // Moved into a local, so the message outlives any change that its handler makes to the
        // queue.
        const Message message = std::move(messages->front());
        messages->pop_front();
        CallMessage(*location, message);
    }
    // Stores what is left: the undelivered rest if the scene was left midway, or the empty text if
    // the queue was drained.
    Write("SceneMessagesUpdate", sceneName, Serialize(*messages));
}

// Writes each message as a pair of name and value, with null for a missing value so that it stays
// distinct from an empty one. A message "open" without a value followed by "say" with "hi" gives
// [["open",null],["say","hi"]].
std::string LocationMessageDispatcher::Serialize(const Messages& messages)
{
    Json list = Json::array();
    for (const Message& message : messages)
    {
        list.push_back(Json::array({message.name, message.value ? Json(*message.value) : Json()}));
    }
    return messages.empty() ? "" : DumpJson(list);
}

std::optional<LocationMessageDispatcher::Messages> LocationMessageDispatcher::Deserialize(const std::string& text)
{
    Messages messages;
    // An empty queue is stored as empty text, which is not valid JSON, so it is parsed as null;
    // the loop below then runs zero times and the result is an empty list.
    const auto parsed = ParseJson(text.empty() ? "null" : text);
    if (!parsed || !(parsed->is_array() || parsed->is_null()))
    {
        return std::nullopt;
    }
    for (const Json& pair : *parsed)
    {
        // The size is tested before the elements are indexed. One malformed pair rejects the whole
        // record, so a queue is never loaded in part.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !(pair[1].is_string() || pair[1].is_null()))
        {
            return std::nullopt;
        }
        messages.push_back(
            {pair[0].get<std::string>(), pair[1].is_null() ? std::nullopt : std::optional(pair[1].get<std::string>())});
    }
    return messages;
}
} // namespace OrvelEngine
