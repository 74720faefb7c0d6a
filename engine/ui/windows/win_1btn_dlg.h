#pragma once

#include "engine/ui/windows/window_abstract.h"

namespace OrvelEngine::Windows
{

/// A message with one button. Arguments: message, OK caption; one that is nothing keeps the template's text.
class Win1BtnDlg : public WindowAbstract
{
public:
    static void Describe(Type<Win1BtnDlg>& type);

    void SetMessageText(const std::string& text);
    void SetOkText(const std::string& text);

protected:
    void Initialize(const WindowArgs& args) override;

    Ref<Text> msgText;
};

} // namespace OrvelEngine::Windows
