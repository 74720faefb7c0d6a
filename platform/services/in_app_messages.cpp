/*
 * Shows at most one test message at a time and records its id in a text file, one id per line.
 * ShowNext picks the campaign, records it and hands it to the presenter, whose two callbacks both
 * lead to End. The shown flag links the two: it is set before the listeners hear of the message
 * and cleared before they hear of its end.
 */
#include "platform/services/in_app_messages.h"

#include "platform/core/console.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/services/sdk_journal.h"
#include "platform/text/format.h"

#include <algorithm>
#include <sstream>

namespace Platform
{

namespace
{

TestMessagePresenter& Presenter()
{
    static TestMessagePresenter presenter;
    return presenter;
}

std::filesystem::path ShownFile()
{
    return SdkJournal::Folder() / "in_app_messages_shown.txt";
}

} // namespace

void DesktopInAppMessages::SetPresenter(TestMessagePresenter presenter)
{
    Presenter() = std::move(presenter);
}

std::vector<std::string> DesktopInAppMessages::ShownIds() const
{
    std::vector<std::string> ids;
    const Result<std::string> text = Files::ReadText(ShownFile());
    // A file that can't be read, as before the first message, counts as an empty list.
    std::istringstream lines(text ? *text : std::string());
    for (std::string line; std::getline(lines, line);)
    {
        if (!line.empty())
        {
            ids.push_back(line);
        }
    }
    return ids;
}

bool DesktopInAppMessages::WasShown(const std::string& id) const
{
    const std::vector<std::string> ids = ShownIds();
    return std::ranges::find(ids, id) != ids.end();
}

void DesktopInAppMessages::Remember(const std::string& id) const
{
    std::string text;
    for (const std::string& shownId : ShownIds())
    {
        text += shownId + '\n';
    }
    // The whole file is rewritten with the new id last: "a" and "b" on file plus "c" gives three
    // lines.
    Files::WarnIfFails(Files::WriteAtomicallyAside(ShownFile(), text + id + '\n'));
}

bool DesktopInAppMessages::ShowNext(const std::vector<InAppMessage>& campaigns, int playerLevel)
{
    if (shown || !Presenter())
    {
        return false;
    }
    const std::vector<std::string> seen = ShownIds();
    const auto next = std::ranges::find_if(campaigns, [&](const InAppMessage& message) {
        // Ids must survive the line-based file: an empty one is skipped on reading, and one with a
        // line break would come back as two ids, so neither would ever be recognised as shown.
        return !message.id.empty() && message.id.find('\n') == std::string::npos && message.minLevel <= playerLevel &&
               std::ranges::find(seen, message.id) == seen.end();
    });
    if (next == campaigns.end())
    {
        return false;
    }
    // Recorded before the presenter runs, so a message whose end is never reported still counts as
    // shown.
    Remember(next->id);
    shown = true;
    Console::Log(Format("Showing the local test message '{0}'; no messaging service is reached", next->id));
    onShow();
    // Copied because the campaigns belong to the caller and may be gone by the time the button is
    // tapped.
    const std::string link = next->link;
    Presenter()(*next, Callback<void()>(this, [this, link] { End(true, link); }),
                Callback<void()>(this, [this] { End(false, {}); }));
    return true;
}

void DesktopInAppMessages::End(bool tapped, const std::string& link)
{
    if (!shown)
    {
        return;
    }
    shown = false;
    // A tap reports the link and then the dismissal; closing reports the dismissal alone.
    if (tapped && !link.empty())
    {
        onButton(link);
    }
    onDismiss();
}

} // namespace Platform
