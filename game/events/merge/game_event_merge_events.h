#pragma once

#include "game/events/merge/game_event_merge.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game::GameEvents
{

class GameEventMerge1;
class GameEventMerge2;
class GameEventMerge3;

/// Merge event 1: its stages are paid in order, and it counts them.
class GameEventMerge1Info final : public GameEventMergeInfoAbstract<IGameEventMerge1, GameEventMerge1>,
                                  public IGameEventMerge1Info
{
public:
    static const EventBackgrounds Backs;

    static void Describe(Platform::Type<GameEventMerge1Info>& type);

    int StagesCompleted() const override { return stagesCompleted; }
    void StageCompleted() override;
    std::vector<int> UnpaidStages() const override;

protected:
    const EventBackgrounds& Backgrounds() const override { return Backs; }
    void MapJson(JsonMapper& json) override;
    void ClearStageRecord() override { stagesCompleted = 0; }
    const ConsoleLogger& Logger() const override;
    std::string_view ClassName() const override { return "GameEventMerge1Info"; }

private:
    int stagesCompleted = 0;
};

/// What merge events 2 and 3 share: each stage is a fragment of a picture, and the player picks which one to pay.
template <class TIEvent, class TEvent, class TIInfo>
class GameEventDecorInfoAbstract : public GameEventMergeInfoAbstract<TIEvent, TEvent>, public TIInfo
{
public:
    int StagesCompleted() const override { return completedStages ? static_cast<int>(completedStages->size()) : 0; }
    const std::vector<int>& CompletedStages() const override;
    void CompleteStage(int index) override;
    int ShowDecorProgressWindow() const override { return showDecorProgressWindow; }
    void SetShowDecorProgressWindow(int value) override;
    std::vector<int> UnpaidStages() const override;

protected:
    void MapJson(JsonMapper& json) override;
    void ClearStageRecord() override
    {
        completedStages.reset();
        showDecorProgressWindow = 0;
    }

private:
    std::optional<std::vector<int>> completedStages;
    int showDecorProgressWindow = 0;
};

class GameEventMerge2Info final
    : public GameEventDecorInfoAbstract<IGameEventMerge2, GameEventMerge2, IGameEventMerge2Info>
{
public:
    static const EventBackgrounds Backs;

    static void Describe(Platform::Type<GameEventMerge2Info>& type);

protected:
    const EventBackgrounds& Backgrounds() const override { return Backs; }
    const ConsoleLogger& Logger() const override;
    std::string_view ClassName() const override { return "GameEventMerge2Info"; }
};

class GameEventMerge3Info final
    : public GameEventDecorInfoAbstract<IGameEventMerge3, GameEventMerge3, IGameEventMerge3Info>
{
public:
    static const EventBackgrounds Backs;

    static void Describe(Platform::Type<GameEventMerge3Info>& type);

protected:
    const EventBackgrounds& Backgrounds() const override { return Backs; }
    const ConsoleLogger& Logger() const override;
    std::string_view ClassName() const override { return "GameEventMerge3Info"; }
};

/// The runtime of merge event 1.
class GameEventMerge1 final : public GameEventMergeAbstract<IGameEventMerge1, GameEventMerge1Info>
{
public:
    static const MergeEventNames Names;

    GameEventMerge1() : GameEventMergeAbstract(Names) {}

    static void Describe(Platform::Type<GameEventMerge1>& type);
};

/// The runtime of merge event 2.
class GameEventMerge2 final : public GameEventMergeAbstract<IGameEventMerge2, GameEventMerge2Info>
{
public:
    static const MergeEventNames Names;

    GameEventMerge2() : GameEventMergeAbstract(Names) {}

    static void Describe(Platform::Type<GameEventMerge2>& type);
};

/// The runtime of merge event 3, which shows merge event 2's join picture.
class GameEventMerge3 final : public GameEventMergeAbstract<IGameEventMerge3, GameEventMerge3Info>
{
public:
    static const MergeEventNames Names;

    GameEventMerge3() : GameEventMergeAbstract(Names) {}

    static void Describe(Platform::Type<GameEventMerge3>& type);
};

/// Enters the three merge infos in the registry of event classes, unless their ids have classes already.
void RegisterMergeEventInfos(GameEventInfoRegistry& registry);
/// Makes the merge events' types known to scripts, and enters their infos in the shared registry.
void RegisterMergeEventsTypes();

} // namespace Game::GameEvents
