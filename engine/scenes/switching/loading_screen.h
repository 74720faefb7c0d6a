#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <string>
#include <vector>

namespace OrvelEngine
{
enum class LoadingScreenType
{
    None,
    Progress,
    Endless,
    Quick,
};

/// Covers the screen while something takes time.
class ILoadingScreen : public virtual Object
{
public:
    static void Describe(Platform::Type<ILoadingScreen>& type);

    virtual LoadingScreenType Type() const = 0;
    virtual bool IsShown() const = 0;
    /// Runs once, the next time the screen really hides.
    virtual Callback<void()> OnHide() const = 0;
    virtual void SetOnHide(Callback<void()> onHide) = 0;

    virtual void LoadResources() = 0;
    /// `getProgressFunc` gives 0 to 1, and may be empty.
    virtual void Show(LoadingScreenType viewType, Callback<float()> getProgressFunc = {}) = 0;
    virtual void Hide() = 0;
    virtual void ForceHide() = 0;
    virtual void SetStagedLoading(int stagesCount, const std::vector<float>& args) = 0;
    virtual void SetCaptionText(const std::string& text) = 0;
    virtual void SetInfoText(const std::string& text) = 0;
};

/// Hands out the loading screen in use. Ask each time: it changes after start-up.
class ILoadingScreenProvider : public virtual Object
{
public:
    static void Describe(Platform::Type<ILoadingScreenProvider>& type);

    virtual ILoadingScreen* Current() const = 0;
    virtual void SetLoadingScreen(ILoadingScreen* loadingScreen) = 0;
};
} // namespace OrvelEngine
