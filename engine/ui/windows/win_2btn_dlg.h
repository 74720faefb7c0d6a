#pragma once

#include "engine/ui/windows/window_abstract.h"

#include <optional>

namespace OrvelEngine::Windows
{

/// A question with two buttons. Arguments: message, OK caption, Cancel caption. One that is left out keeps the
/// template's text; one that is given as nothing clears it.
class Win2BtnDlg : public WindowAbstract
{
public:
    static void Describe(Type<Win2BtnDlg>& type);

    virtual void SetMessageText(const std::optional<std::string>& text);
    virtual void SetOkText(const std::string& text);
    virtual void SetCancelText(const std::string& text);
    virtual void SetButtons(const std::string& okText, const std::string& cancelText);

protected:
    void Initialize(const WindowArgs& args) override;

    Ref<Text> msgText;
};

} // namespace OrvelEngine::Windows
