#pragma once

#include "game/merge/events/merge_event_scene.h"

namespace Game::MergeGames::MergeEvent1
{

/// The board of merge event 1, whose stages are marked along one track.
class MergeEvent1Scene final : public MergeEventSceneAbstract
{
public:
    static void Describe(Type<MergeEvent1Scene>& type);

    std::string GetLuaScriptPath() const override;

protected:
    std::string EventPrefix() const override { return "me1"; }
    bool IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const override;
};

/// The board of merge event 2, whose stages are fragments of a picture.
class MergeEvent2Scene final : public MergeEventSceneAbstract
{
public:
    static void Describe(Type<MergeEvent2Scene>& type);

    std::string GetLuaScriptPath() const override;

protected:
    std::string EventPrefix() const override { return "me2"; }
    bool IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const override;
};

/// The board of merge event 3, which is built as event 2's.
class MergeEvent3Scene final : public MergeEventSceneAbstract
{
public:
    static void Describe(Type<MergeEvent3Scene>& type);

    std::string GetLuaScriptPath() const override;

protected:
    std::string EventPrefix() const override { return "me3"; }
    bool IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const override;
};

} // namespace Game::MergeGames::MergeEvent1
