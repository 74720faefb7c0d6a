#pragma once

#include "engine/ui/windows/win_1btn_dlg.h"
#include "engine/ui/windows/win_input_text.h"

// The game's forms of the engine's dialogs. Opening one by name gives these.

namespace Game::Windows
{

/// A message with one button. Arguments: message, OK caption, whether a tap outside closes it.
class Win1BtnDlg : public OrvelEngine::Windows::Win1BtnDlg
{
public:
    static void Describe(Type<Win1BtnDlg>& type);

    bool CloseOnBackClick() const override { return closeOnBackClick; }
    void AllowBackClickClose() { closeOnBackClick = true; }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    bool closeOnBackClick = false;
};

/// A short notice, with no ribbon.
class WinPopup : public Win1BtnDlg
{
public:
    static void Describe(Type<WinPopup>& type);
};

/// A message spoken by a character. Arguments: message, OK caption.
class WinCharDialog : public OrvelEngine::Windows::Win1BtnDlg
{
public:
    static void Describe(Type<WinCharDialog>& type);
};

class Win2BtnDlg : public OrvelEngine::Windows::Win2BtnDlg
{
public:
    static void Describe(Type<Win2BtnDlg>& type);
};

class WinInputText : public OrvelEngine::Windows::WinInputText
{
public:
    static void Describe(Type<WinInputText>& type);
};

/// Holds the game until the player goes on.
class WinPause : public WindowAbstract
{
public:
    static void Describe(Type<WinPause>& type);

    bool CloseOnBackClick() const override { return true; }
};

} // namespace Game::Windows
