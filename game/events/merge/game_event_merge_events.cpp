/*
 * Works out which stage prizes of the three merge events are still due, and holds the data that
 * sets the events apart. Points() turns a run's XP into the number of stages reached, and the
 * stages between the number already paid and that one are unpaid. Event 1 keeps the paid number as
 * a plain counter, while events 2 and 3 keep a list of chosen fragments whose length is that
 * number. Recording a paid stage changes this state and saves it at once. The backgrounds, names
 * and loggers feed the shared core classes, and the last functions register the factories and
 * types.
 */
#include "game/events/merge/game_event_merge_events.h"

#include "game/events/merge/merge_events_controller.h"

#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::GameEvents
{

namespace
{

// Each info returns its own logger from Logger(), so what the shared core logs through it carries
// the name of the event concerned.
const ConsoleLogger Merge1InfoLogger("GameEventMerge1Info");
const ConsoleLogger Merge2InfoLogger("GameEventMerge2Info");
const ConsoleLogger Merge3InfoLogger("GameEventMerge3Info");

// CompletedStages() returns a reference, so its empty answer needs an object that outlives the
// call.
const std::vector<int> NoStages;

} // namespace

// Merge event 1's info.

const EventBackgrounds GameEventMerge1Info::Backs = {
    {"bank", "event_merge1_backs:main_screen_blur"},
    {"main_screen", "event_merge1_backs:main_screen"},
    {"game_screen", "event_merge1_backs:game_scene"},
};

void GameEventMerge1Info::MapJson(JsonMapper& json)
{
    GameEventMergeInfoAbstract::MapJson(json);
    json.Member("sc", stagesCompleted);
    if (json.IsReading())
    {
        // Below zero no stage would pay: the screen pays from the count on, and no stage comes before the first.
        stagesCompleted = std::max(stagesCompleted, 0);
    }
}

void GameEventMerge1Info::StageCompleted()
{
    ++stagesCompleted;
    Save();
}

// Points() isn't const although this query is, hence the cast.
std::vector<int> GameEventMerge1Info::UnpaidStages() const
{
    const int reached = const_cast<GameEventMerge1Info*>(this)->Points().StagesReached(XpPoints());
    std::vector<int> unpaid;
    // Stages count from zero and the reached number is the exclusive end: with 2 paid and 5
    // reached, stages 2, 3 and 4 are due. When the paid number has caught up, the result is empty.
    for (int stage = stagesCompleted; stage < reached; ++stage)
    {
        unpaid.push_back(stage);
    }
    return unpaid;
}

const ConsoleLogger& GameEventMerge1Info::Logger() const
{
    return Merge1InfoLogger;
}

// The decor events' infos.

template <class TIEvent, class TEvent, class TIInfo>
void GameEventDecorInfoAbstract<TIEvent, TEvent, TIInfo>::MapJson(JsonMapper& json)
{
    GameEventMergeInfoAbstract<TIEvent, TEvent>::MapJson(json);
    json.Member("cs", completedStages, JsonWrite::Always).Member("sdpw", showDecorProgressWindow);
}

// The reference is good only until the record is cleared, which destroys the list. One taken
// before the first paid stage refers to the shared empty list and won't show stages added later.
template <class TIEvent, class TEvent, class TIInfo>
const std::vector<int>& GameEventDecorInfoAbstract<TIEvent, TEvent, TIInfo>::CompletedStages() const
{
    return completedStages ? *completedStages : NoStages;
}

// Call this once for each paid stage: the index is appended without a look for duplicates, and the
// list's length is the paid number, so a repeated index also moves the next due stage on. The list
// is created by the first stage paid after a clear.
template <class TIEvent, class TEvent, class TIInfo>
void GameEventDecorInfoAbstract<TIEvent, TEvent, TIInfo>::CompleteStage(int index)
{
    if (!completedStages)
    {
        completedStages.emplace();
    }
    completedStages->push_back(index);
    this->Save();
}

template <class TIEvent, class TEvent, class TIInfo>
void GameEventDecorInfoAbstract<TIEvent, TEvent, TIInfo>::SetShowDecorProgressWindow(int value)
{
    showDecorProgressWindow = value;
    this->Save();
}

template <class TIEvent, class TEvent, class TIInfo>
std::vector<int> GameEventDecorInfoAbstract<TIEvent, TEvent, TIInfo>::UnpaidStages() const
{
    // Whichever fragment the player picks, a choice pays the stage that comes next in the list, as the screen does: the
    // fragments chosen say nothing about which stages' prizes are still due.
    const int reached = const_cast<GameEventDecorInfoAbstract&>(*this).Points().StagesReached(this->XpPoints());
    std::vector<int> unpaid;
    // With fragments 4 and 0 chosen and 4 stages reached, two are paid, so stages 2 and 3 are due,
    // even though fragment 0 was picked second.
    for (int stage = StagesCompleted(); stage < reached; ++stage)
    {
        unpaid.push_back(stage);
    }
    return unpaid;
}

// The template's longer members are defined in this source file, so other files can link to them
// only through these instantiations. Another decor event needs its own line here.
template class GameEventDecorInfoAbstract<IGameEventMerge2, GameEventMerge2, IGameEventMerge2Info>;
template class GameEventDecorInfoAbstract<IGameEventMerge3, GameEventMerge3, IGameEventMerge3Info>;

// The game screen's back comes from event 1's group, which event 3 uses as well, so renaming that
// sprite affects all three events. There is no "main_screen" entry, unlike in event 1.
const EventBackgrounds GameEventMerge2Info::Backs = {
    {"bank", "event_merge2_backs:main_screen_blur"},
    {"game_screen", "event_merge1_backs:game_scene"},
};

const ConsoleLogger& GameEventMerge2Info::Logger() const
{
    return Merge2InfoLogger;
}

const EventBackgrounds GameEventMerge3Info::Backs = {
    {"bank", "event_merge3_backs:main_screen_blur"},
    {"game_screen", "event_merge1_backs:game_scene"},
};

const ConsoleLogger& GameEventMerge3Info::Logger() const
{
    return Merge3InfoLogger;
}

// The runtimes.

const MergeEventNames GameEventMerge1::Names = {"event_merge1", "event_merge1_ms", "event_merge1_join_win",
                                                "event1_intro_image", "GameEventMerge1"};
// The values are matched to the fields by position: folder, main scene, window group, window
// sprite, class name. The runtime core keeps a reference to this object, not a copy, so it must
// outlive every runtime.
const MergeEventNames GameEventMerge2::Names = {"event_merge2", "event_merge2_ms", "event_merge2_join_win",
                                                "event2_intro_image", "GameEventMerge2"};
const MergeEventNames GameEventMerge3::Names = {"event_merge3", "event_merge3_ms", "event_merge2_join_win",
                                                "event2_intro_image", "GameEventMerge3"};

// Registration.

void GameEventMerge1Info::Describe(Platform::Type<GameEventMerge1Info>& type)
{
    // The core is named as the direct base, leaving out the template layer between, which is never
    // registered as a type of its own.
    type.Base<GameEventMergeInfoCore>().Base<IGameEventMerge1Info>();
}

void GameEventMerge2Info::Describe(Platform::Type<GameEventMerge2Info>& type)
{
    type.Base<GameEventMergeInfoCore>().Base<IGameEventMerge2Info>();
}

void GameEventMerge3Info::Describe(Platform::Type<GameEventMerge3Info>& type)
{
    type.Base<GameEventMergeInfoCore>().Base<IGameEventMerge3Info>();
}

void GameEventMerge1::Describe(Platform::Type<GameEventMerge1>& type)
{
    type.Base<GameEventMergeAbstractCore>();
}

void GameEventMerge2::Describe(Platform::Type<GameEventMerge2>& type)
{
    type.Base<GameEventMergeAbstractCore>();
}

void GameEventMerge3::Describe(Platform::Type<GameEventMerge3>& type)
{
    type.Base<GameEventMergeAbstractCore>();
}

namespace
{

template <class T>
void RegisterOnce(GameEventInfoRegistry& registry, GameEventId id)
{
    // The first class registered for an id wins, so repeating the registration changes nothing.
    if (!registry.Factories().contains(id))
    {
        registry.Register(id, [] { return std::make_shared<T>(); });
    }
}

} // namespace

void RegisterMergeEventInfos(GameEventInfoRegistry& registry)
{
    RegisterOnce<GameEventMerge1Info>(registry, GameEventId::EventMerge1);
    RegisterOnce<GameEventMerge2Info>(registry, GameEventId::EventMerge2);
    RegisterOnce<GameEventMerge3Info>(registry, GameEventId::EventMerge3);
}

// Interfaces and core classes are listed ahead of the classes whose Describe names them as bases.
void RegisterMergeEventsTypes()
{
    RegisterType<MergeGames::MergeEvent1::StagePoints>();
    RegisterType<IMergeEventsController>();
    RegisterType<MergeEventsController>();
    RegisterType<IGameEventMergeBase>();
    RegisterType<IGameEventMergeInfo>();
    RegisterType<IGameEventMerge1Info>();
    RegisterType<IGameEventMerge2Info>();
    RegisterType<IGameEventMerge3Info>();
    RegisterType<GameEventMergeInfoCore>();
    RegisterType<GameEventMerge1Info>();
    RegisterType<GameEventMerge2Info>();
    RegisterType<GameEventMerge3Info>();
    RegisterType<GameEventMergeAbstractCore>();
    RegisterType<GameEventMerge1>();
    RegisterType<GameEventMerge2>();
    RegisterType<GameEventMerge3>();
}

} // namespace Game::GameEvents
