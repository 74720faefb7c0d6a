#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/ui/vocabulary.h"

namespace Game::GameEvents
{
class EventMergeDecorProgress;
}

namespace Game::Windows
{

/// The stages of a decor event on one strip, with their chests and how far the player has come.
/// Arguments: the event's stage points and its XP.
class WinDecorProgress final : public WindowAbstract
{
public:
    static void Describe(Type<WinDecorProgress>& type);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<GameEvents::EventMergeDecorProgress> progress;
};

} // namespace Game::Windows
