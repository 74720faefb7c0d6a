#pragma once

#include "engine/resources/graphics/image_load_helper.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/ui/vocabulary.h"
#include "platform/tweens/tween.h"

#include <optional>
#include <string>

namespace Platform
{
class Text;
}

namespace Game::Windows::Common
{
class MergeItemView;
}

namespace Game::Windows
{

/// Shows an item that a task of a merge event asked for, under its name; a tap closes it once the hint has appeared.
/// Arguments: the sprite key of the item's large picture and its localised name.
class WinEventMergeTaskCompleted final : public WindowAbstract, public IPointerClickHandler
{
public:
    static constexpr const char* ClickSound = "preload:menu_click";

    static void Describe(Type<WinEventMergeTaskCompleted>& type);

    bool PauseSceneAnimation() const override { return false; }
    void OnPointerClick(PointerEvent& event) override;
    void OnClose(bool forced) override;
    /// The hint has not come yet, and taps are ignored.
    bool HintPending() const { return hintPending; }

protected:
    void Initialize(const WindowArgs& args) override;
    void OnUpdate() override;

private:
    void SetHintAlpha(float alpha);

    Ref<Text> tapToContinueText;
    Ref<Common::MergeItemView> mgItemView;
    float tapTextDelay = 1;

    std::optional<ResourceSystem::ImageLoadHelper> itemPicture;
    std::string itemKey;
    float timer = 0;
    bool hintPending = false;
    Tween hintPulse;
};

} // namespace Game::Windows
