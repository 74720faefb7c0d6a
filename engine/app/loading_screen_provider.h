#pragma once

#include "engine/scenes/switching/loading_screen.h"

namespace OrvelEngine
{
/// Shows nothing; it only counts shows against hides.
class LoadingScreenPlaceholder final : public ILoadingScreen
{
public:
    LoadingScreenType Type() const override { return type; }
    bool IsShown() const override { return isShown; }
    Callback<void()> OnHide() const override { return onHide; }
    void SetOnHide(Callback<void()> value) override { onHide = std::move(value); }

    void Show(LoadingScreenType viewType, Callback<float()> getProgressFunc = {}) override;
    void Hide() override;
    void ForceHide() override;

    void LoadResources() override {}
    void SetStagedLoading(int, const std::vector<float>&) override {}
    void SetCaptionText(const std::string&) override {}
    void SetInfoText(const std::string&) override {}

private:
    int showCounter = 0;
    LoadingScreenType type = LoadingScreenType::None;
    bool isShown = false;
    Callback<void()> onHide;
};

/// Falls back on a placeholder when it is given no screen, or its screen is gone.
class LoadingScreenProvider final : public ILoadingScreenProvider
{
public:
    ILoadingScreen* Current() const override { return current ? current.Get() : placeholder.get(); }
    /// Hides the outgoing screen once, if it is shown.
    void SetLoadingScreen(ILoadingScreen* loadingScreen) override;

private:
    Ref<ILoadingScreen> current;
    std::shared_ptr<ILoadingScreen> placeholder = std::make_shared<LoadingScreenPlaceholder>();
};
} // namespace OrvelEngine
