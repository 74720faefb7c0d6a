#pragma once

#include "game/ui/dialogs/dialogs.h"

namespace Platform
{
class Slider;
}

namespace OrvelEngine::UI
{
class OrvelTextButton;
}

namespace Game::Windows
{

/// A message with a progress bar. Arguments as for `Win1BtnDlg`.
class WinProgress : public Win1BtnDlg
{
public:
    struct Progress
    {
        /// 0 to 1.
        float value = 0;
        std::string text;
    };

    using ProgressFunc = Callback<Progress()>;

    static void Describe(Type<WinProgress>& type);

    OrvelEngine::UI::OrvelTextButton* ButtonOk() const;
    float ProgressValue() const;
    void SetProgressValue(float value);
    std::string ProgressText() const;
    void SetProgressText(const std::string& text);

    /// Asked in every frame, once it is set.
    ProgressFunc progressFunc;

protected:
    void Initialize(const WindowArgs& args) override;
    void OnUpdate() override;

private:
    Ref<Slider> progressBar;
    Ref<Text> progressText;
};

} // namespace Game::Windows
