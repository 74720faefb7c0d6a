#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/switching/loading_screen.h"
#include "platform/objects/component.h"

#include <string>
#include <vector>

namespace Platform
{
class Slider;
class Text;
} // namespace Platform

namespace Game
{
/// What the game's two loading screens share: a caption, an info text, and a bar with its percentage.
class LoadingScreenView : public Component, public ILoadingScreen
{
public:
    static void Describe(Platform::Type<LoadingScreenView>& type);

    LoadingScreenType Type() const override { return viewType; }
    bool IsShown() const override { return viewType != LoadingScreenType::None; }
    Callback<void()> OnHide() const override { return onHide; }
    void SetOnHide(Callback<void()> value) override { onHide = std::move(value); }

    /// An empty text hides its label.
    void SetCaptionText(const std::string& text) override;
    void SetInfoText(const std::string& text) override;

protected:
    /// The picture behind both screens' bars, and the group that it is shown from.
    static constexpr const char* BackdropKey = "areas:start";
    static constexpr const char* BackdropGroup = "areas";

    void OnUpdate() override;
    /// The bar's value for what the progress function gave.
    virtual float BarValueFor(float progress) const { return progress; }

    /// Loads what `lsObject` lists, unless it holds that already, then `alongside`, all their pictures decoded side by
    /// side. False, with an error line, when it has no list; `alongside` is loaded all the same.
    bool LoadViewResources(const std::vector<ResourceSystem::ResourceLoadTask>& alongside = {});
    /// What `lsObject` lists; nothing when it has no list.
    std::vector<ResourceSystem::ResourceLoadTask> ViewResources();
    /// Lets go of what LoadViewResources loaded of its own list, if it holds it.
    void ReleaseViewResources();
    void LoadStrings(const std::string& groupName);

    void ShowEndlessView();
    void ShowProgressView(Callback<float()> progressFunc, bool fromTheStart);
    void CloseView();
    static void LogUnsupported(LoadingScreenType type);

    /// The whole screen.
    Ref<Node> lsObject;
    LoadingScreenType viewType = LoadingScreenType::None;
    Callback<float()> getProgressFunc;

private:
    void ShowBar(bool shown);
    void SetBarValue(float value);

    Ref<Text> lsCaption;
    Ref<Text> lsInfoText;
    Ref<Slider> lsBar;
    Ref<Text> lsPercentage;
    std::string percentageTemplate;
    Callback<void()> onHide;
    bool viewResourcesHeld = false;
};
} // namespace Game
