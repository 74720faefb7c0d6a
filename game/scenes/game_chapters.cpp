/*
 * Describes the chapter types for reflection and sets up the chapters manager, whose constructor
 * hands its base a folder, a path pattern and GameChapter as the chapter type.
 */
#include "game/scenes/game_chapters.h"

#include "platform/types/type.h"

namespace Game::Chapters
{
void GameChapter::Describe(Type<GameChapter>& type)
{
    type.Base<ChapterBase>().Constructor<std::string>();
}

void IGameChaptersManager::Describe(Type<IGameChaptersManager>& type)
{
    type.Base<IChaptersManager>();
}

void GameChaptersManager::Describe(Type<GameChaptersManager>& type)
{
    type.Base<ChaptersManagerBase>().Base<IGameChaptersManager>();
}

GameChaptersManager::GameChaptersManager()
    : ChaptersManagerBase({"chapters/", "Assets/GameData/_scenes/_locations/{0}/_common/", TypeOf<GameChapter>()})
{
}
} // namespace Game::Chapters
