#pragma once

#include "engine/core/vocabulary.h"
#include "game/merge/common/model/emitter_model.h"
#include "platform/core/object.h"

#include <memory>
#include <vector>

namespace Game::MergeGames::Common
{
class EmitterAnimator;
}

namespace Game::MergeGames::MergeGame
{

class Emitter;
class MergeGameScene;
struct PlayerProgress;

/// The emitters beside the main board: their saved state for the level, their views, the blink of their energy icons,
/// and what a tap on one does (a drop for energy, or the offer to unlock it). The scene owns one; scripts reach the
/// views through the scene's `Emitters`.
class BoardEmitters
{
public:
    explicit BoardEmitters(MergeGameScene& scene);
    ~BoardEmitters();

    /// The views that the level uses, in the level's order.
    std::vector<Emitter*> Used() const;
    /// The saved state of each of the level's emitters, in its order.
    const std::vector<std::shared_ptr<Common::EmitterModel>>& Models() const { return models; }

    /// Once, before the first level.
    void Initialize();
    /// For a level just built: its emitters as `progress` left them, or full.
    void CreateModels(const PlayerProgress* progress);
    /// Gives the level's views their models, and hides the rest.
    void Create();
    void Activate();
    void Stop();

private:
    void OnUnlock(bool canPlaySound);
    void OnClick(Emitter* emitter);
    void OfferUnlock(Emitter& emitter);
    void Drop(Emitter& emitter);
    bool HasEnergyFor(int price) const;

    MergeGameScene& scene;
    /// The views, once they have been set up.
    std::vector<Ref<Emitter>> views;
    std::unique_ptr<Common::EmitterAnimator> animator;
    std::vector<std::shared_ptr<Common::EmitterModel>> models;
};

} // namespace Game::MergeGames::MergeGame
