/*
 * Shows a task's progress as a bar and a line of text. Initialize clears both, and from then on
 * OnUpdate polls progressFunc and passes its answer to the same setters that callers can use.
 * Without a progressFunc, whatever was set last stays.
 */
#include "game/ui/dialogs/win_progress.h"

#include "engine/ui/widgets/orvel_text_button.h"
#include "platform/types/type.h"
#include "platform/ui/controls/slider.h"

namespace Game::Windows
{

void WinProgress::Describe(Type<WinProgress>& type)
{
    type.Base<Win1BtnDlg>()
        .Field("progressBar", &WinProgress::progressBar)
        .Field("progressText", &WinProgress::progressText)
        .Property("ButtonOk", &WinProgress::ButtonOk)
        .Property("ProgressValue", &WinProgress::ProgressValue, &WinProgress::SetProgressValue)
        .Property("ProgressText", &WinProgress::ProgressText, &WinProgress::SetProgressText);
}

OrvelEngine::UI::OrvelTextButton* WinProgress::ButtonOk() const
{
    // Gives null when the button in the dialog is not an OrvelTextButton.
    return dynamic_cast<OrvelEngine::UI::OrvelTextButton*>(btnOk.Get());
}

float WinProgress::ProgressValue() const
{
    return progressBar->GetValue();
}

void WinProgress::SetProgressValue(float value)
{
    progressBar->SetValue(value);
}

std::string WinProgress::ProgressText() const
{
    return progressText->GetText();
}

void WinProgress::SetProgressText(const std::string& text)
{
    progressText->SetText(text);
}

void WinProgress::Initialize(const WindowArgs& args)
{
    Win1BtnDlg::Initialize(args);
    // Anything set before this point is lost, so callers set their own value and text after
    // initialization.
    SetProgressValue(0);
    SetProgressText("");
}

void WinProgress::OnUpdate()
{
    Win1BtnDlg::OnUpdate();
    if (!progressFunc)
    {
        return;
    }
    const Progress progress = progressFunc();
    SetProgressValue(progress.value);
    SetProgressText(progress.text);
}

} // namespace Game::Windows
