#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"

namespace Platform
{
class JsonMapper;
}

namespace Game::MergeGames::MergeGame
{

class IAreaManager;

/// The levels completed in the area, as last acknowledged and as now. It is true when they differ.
struct AreaProgressChange
{
    int from = 0;
    int to = 0;

    explicit operator bool() const { return from != to; }
};

/// The player's level and area twice, as last acknowledged and as now, so that the main screen can show the progress
/// made in between, even after a restart.
class IConversationController : public virtual Object
{
public:
    static void Describe(Type<IConversationController>& type);

    /// The previous values are -1 until something has been acknowledged.
    virtual int PrevLevel() const = 0;
    virtual int CurLevel() const = 0;
    virtual int PrevAreaIndex() const = 0;
    virtual int CurAreaIndex() const = 0;

    virtual AreaProgressChange IsAreaProgressChanged() const = 0;
    virtual void ResetLevelChanges() = 0;
    /// Moves the previous area with it. Neither is saved until something else is.
    virtual void SetPrevLevel(int level) = 0;
    virtual bool IsAreaChanged() const = 0;
    virtual void ResetAreaChanges() = 0;
    /// Always false: the scripts open the conversations.
    virtual bool TryShowConversation() = 0;
};

/// Must be created after the area manager, whose listener has to hear of a new level first.
class ConversationController final : public IConversationController
{
public:
    static void Describe(Type<ConversationController>& type);

    ConversationController();

    int PrevLevel() const override { return model.PrevLevel; }
    int CurLevel() const override { return model.CurLevel; }
    int PrevAreaIndex() const override { return model.PrevAreaIndex; }
    int CurAreaIndex() const override { return model.CurAreaIndex; }

    AreaProgressChange IsAreaProgressChanged() const override;
    void ResetLevelChanges() override;
    void SetPrevLevel(int level) override;
    bool IsAreaChanged() const override { return model.PrevAreaIndex < model.CurAreaIndex; }
    void ResetAreaChanges() override;
    bool TryShowConversation() override { return false; }

private:
    struct Model
    {
        int PrevLevel = 0;
        int CurLevel = 0;
        int PrevAreaIndex = 0;
        int CurAreaIndex = 0;

        void MapJson(JsonMapper& json);
    };

    bool Load();
    void Save() const;
    void FollowLevel(int level);
    void OnLevelChanged(int level);

    Ref<IAreaManager> areaManager;
    Model model;
};

} // namespace Game::MergeGames::MergeGame
