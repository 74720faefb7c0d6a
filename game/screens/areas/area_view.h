#pragma once

#include "engine/media/effects/kinds/effect_hsxa.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/persistence/locale/locale_group.h"
#include "game/screens/areas/i_area_manager.h"
#include "game/ui/resource_tasks/resource_task.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <memory>
#include <vector>

namespace Game::MergeGames::MergeGame
{

/// The card of one area, finished, current or locked, with the dotted path that leads up to the next card.
class AreaView final : public Component
{
public:
    static constexpr const char* PathOnSprName = "areas_path_on";
    static constexpr const char* PathOffSprName = "areas_path_off";

    static void Describe(Type<AreaView>& type);

    void Init(IAreaManager* manager, std::shared_ptr<LocaleGroup> strings);
    /// `task` loads the area's picture. The last area has no path.
    void Setup(int areaIndex, const Area& shownArea, Helpers::ResourceTask* task, bool isLast);
    /// -1 before the first `Setup`.
    int Index() const { return index; }

    void SetLocked() { SetLook(Look::Locked); }
    /// Without the progress bar.
    void SetAsCurrent() { SetLook(Look::Current); }

    void WaitLoading();
    void OnLoadingDone(const Helpers::ResourceTask& task);
    void OnBeforeUnLoading() { areaIcon->GetNode().SetActive(false); }
    void OnIconResourcesUnloaded() { iconTask = nullptr; }
    bool ContainsTask(const Helpers::ResourceTask& task) const { return iconTask.Get() == &task; }

    /// Stamps the card as completed.
    void AnimComplete(Callback<void()> onComplete);
    /// The characters of `targetCard` walk to it along this card's path.
    void AnimChars(AreaView& targetCard, Callback<void()> onComplete);
    /// The lock falls off and the picture takes colour.
    void AnimUnlock(Callback<void()> onComplete);

private:
    enum class Look
    {
        Finished,
        Current,
        Locked,
    };

    using Images = std::vector<Ref<UI::OrvelImage>>;

    void SetLook(Look look);
    void ShowProgress(int levelsCompleted);
    void SetPortraits(bool shown);
    void SetPathView(bool finished);
    void HideSpinner();
    bool HasPathOnLeft() const { return index % 2 != 0; }
    const Images& PathDots() const { return HasPathOnLeft() ? dotsLeft : dotsRight; }
    /// For a portrait's pivot, in the space of its parent.
    std::vector<Vector3> GetWalk(const AreaView& targetCard, const Node& portrait) const;
    void LightDots(float walked);

    Ref<Text> caption;
    Ref<Node> progressPanel;
    Ref<Slider> progress;
    Ref<Text> progressText;
    Ref<UI::ImageSpinner> spinner;
    Ref<UI::OrvelImage> areaIcon;
    Ref<Effects::ShaderEffects> areaIconEffects;
    Ref<UI::OrvelImage> lockedIcon;
    Ref<Node> completedPanel;
    Ref<RectTransform> portraitsPanel;
    Images portraits;
    Ref<Node> dotsPanelLeft;
    Images dotsLeft;
    Ref<Node> dotsPanelRight;
    Images dotsRight;

    Ref<IAreaManager> areaManager;
    std::shared_ptr<LocaleGroup> locale;
    Ref<Helpers::ResourceTask> iconTask;
    Ref<Effects::EffectHSXA> grayscale;
    Area area;
    int index = -1;
    bool last = false;
    /// During `AnimChars`.
    std::size_t dotsLit = 0;
};

} // namespace Game::MergeGames::MergeGame
