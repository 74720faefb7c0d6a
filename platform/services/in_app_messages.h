#pragma once

#include "platform/core/callback.h"
#include "platform/core/object.h"

#include <string>
#include <vector>

namespace Platform
{

/// The in-app messaging SDK, as the game hears it: a marketing message was shown, dismissed, or its button tapped
/// with the button's link body.
class IInAppEvents : public virtual Object
{
public:
    virtual bool IsShown() const = 0;
    virtual void SetOnShowAction(Callback<void()> action) = 0;
    virtual void SetOnDismissAction(Callback<void()> action) = 0;
    virtual void SetOnButtonAction(Callback<void(const std::string&)> action) = 0;
};

/// One message of a campaign.
struct InAppMessage
{
    std::string id;
    int minLevel = 0;
    std::string title;
    std::string text;
    std::string button;
    /// The body of a link, without its scheme.
    std::string link;
};

/// Shows a test message: `onButton` when its button was tapped, `onDismissed` when it was closed otherwise. Exactly
/// one of the two is called, once.
using TestMessagePresenter =
    Callback<void(const InAppMessage& message, Callback<void()> onButton, Callback<void()> onDismissed)>;

/// Stands in for the messaging SDK on a desktop, and says so: its campaigns are the game's own test campaigns, and a
/// message is a card labelled as a local test message. Each message is shown once per installation: the ids shown
/// are kept in "sdk/" of the data folder, as the SDK would keep them.
class DesktopInAppMessages final : public IInAppEvents
{
public:
    bool IsShown() const override { return shown; }
    void SetOnShowAction(Callback<void()> action) override { onShow = std::move(action); }
    void SetOnDismissAction(Callback<void()> action) override { onDismiss = std::move(action); }
    void SetOnButtonAction(Callback<void(const std::string&)> action) override { onButton = std::move(action); }

    /// Shows the first message not shown before whose level the player has reached. False when there is none, one
    /// is already shown, or nothing can show it.
    bool ShowNext(const std::vector<InAppMessage>& campaigns, int playerLevel);
    bool WasShown(const std::string& id) const;

    static void SetPresenter(TestMessagePresenter presenter);

private:
    std::vector<std::string> ShownIds() const;
    void Remember(const std::string& id) const;
    void End(bool tapped, const std::string& link);

    bool shown = false;
    Callback<void()> onShow;
    Callback<void()> onDismiss;
    Callback<void(const std::string&)> onButton;
};

} // namespace Platform
