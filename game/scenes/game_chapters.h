#pragma once

#include "engine/scenes/chapters/chapters_manager.h"

namespace Game::Chapters
{
/// A chapter of this game. It loads behind the endless loading screen.
class GameChapter : public OrvelEngine::Chapters::ChapterBase
{
public:
    static void Describe(Type<GameChapter>& type);

    using ChapterBase::ChapterBase;

    Rect SceneViewArea() const override { return {0, 0, 1, 1}; }
    OrvelEngine::LoadingScreenType LoadingScreenType() const override
    {
        return OrvelEngine::LoadingScreenType::Endless;
    }
};

using IGameChapter = GameChapter;

/// The name under which the game's scripts ask for the chapters manager.
class IGameChaptersManager : public virtual OrvelEngine::Chapters::IChaptersManager
{
public:
    static void Describe(Type<IGameChaptersManager>& type);
};

/// Finds its chapters in the scripts' folder "chapters".
class GameChaptersManager final : public OrvelEngine::Chapters::ChaptersManagerBase, public IGameChaptersManager
{
public:
    static void Describe(Type<GameChaptersManager>& type);

    GameChaptersManager();
};
} // namespace Game::Chapters
