#pragma once

#include "engine/core/disposable.h"
#include "engine/core/vocabulary.h"

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace OrvelEngine
{
class LocationScene;
class SceneBase;

/// Delivers short named messages to location scenes: at once to an active one, else when it is next activated, even
/// if that is after a restart.
class ILocationMessageDispatcher : public virtual Object
{
public:
    static void Describe(Type<ILocationMessageDispatcher>& type);

    virtual void SendMessage(const std::string& sceneName, const std::string& message,
                             const std::optional<std::string>& value = {}) = 0;
    /// Withdraws the newest pending message of that name, or all of them.
    virtual void CancelMessage(const std::string& sceneName, const std::string& message, bool deleteAll = false) = 0;
    virtual void CancelMessages(const std::string& sceneName) = 0;
};

/// Keeps each scene's pending messages as one JSON record in the database.
class LocationMessageDispatcher final : public ILocationMessageDispatcher, public IDisposable
{
public:
    static void Describe(Type<LocationMessageDispatcher>& type);

    /// Needs the scene manager to be registered.
    LocationMessageDispatcher();
    void Dispose() override;

    void SendMessage(const std::string& sceneName, const std::string& message,
                     const std::optional<std::string>& value = {}) override;
    void CancelMessage(const std::string& sceneName, const std::string& message, bool deleteAll = false) override;
    void CancelMessages(const std::string& sceneName) override;

private:
    struct Message
    {
        std::string name;
        std::optional<std::string> value;
    };

    using Messages = std::deque<Message>;

    static std::string Serialize(const Messages& messages);
    static std::optional<Messages> Deserialize(const std::string& text);

    static void CallMessage(LocationScene& location, const Message& message);
    bool TryCallMessage(const std::string& sceneName, const Message& message);
    void AddMessage(const std::string& sceneName, Message message);
    /// Null when the scene has no record yet.
    Messages* GetMessagesForScene(const std::string& sceneName);
    void ClearMessages(const std::string& sceneName, Messages* messages);
    void OnSceneActivated(SceneBase* scene);

    std::map<std::string, Messages> messagesCache;
};
} // namespace OrvelEngine
