/*
 * Shows the subtitle that belongs to a video's current time. Load finds the text file from the
 * player's video key and parses it into records with times in seconds; each frame event then looks
 * up the record for its time and writes the text out when it differs from the last. The key is
 * read only during Load, so another video on the same player needs another Load.
 */
#include "engine/media/video/subtitles.h"

#include "engine/core/app_langs.h"
#include "engine/media/video/language_path.h"
#include "engine/media/video/theora_video_player_abstract.h"
#include "engine/media/video/video_player_interfaces.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/composite_key.h"
#include "platform/core/console.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace OrvelEngine::Video
{

namespace
{

constexpr std::string_view Arrow = " --> ";

// Kept means a wrong number of pieces: the caller's value stays and parsing goes on. Malformed
// means a piece that is no number, which ends the parsing of the whole file.
enum class TimeRead
{
    Read,
    Kept,
    Malformed,
};

TimeRead ReadTime(std::string_view text, SubtitleRecord::TimeParts& parts)
{
    // "00:01:02,500" gives the four pieces 00, 01, 02 and 500, which ToSeconds turns into 62.5.
    const auto pieces = Strings::SplitAny(text, ":,", Strings::SplitOptions::RemoveEmpty);
    if (pieces.size() != parts.size())
    {
        Console::Error("Subtitles: Can't decode time from string: \"" + std::string(text) + "\"");
        return TimeRead::Kept;
    }
    SubtitleRecord::TimeParts read{};
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const auto number = Strings::ParseInt(pieces[i]);
        if (!number)
        {
            Console::Error("Subtitles: Malformed time \"" + std::string(text) + "\"; the subtitles are not shown.");
            return TimeRead::Malformed;
        }
        read[i] = *number;
    }
    // Written only once each piece has been read, so a failure halfway leaves no mixed time.
    parts = read;
    return TimeRead::Read;
}

} // namespace

SubtitleRecord::SubtitleRecord(const TimeParts& begin, const TimeParts& end)
    : timeBegin(ToSeconds(begin)), timeEnd(ToSeconds(end)), lines(std::vector<std::string>())
{
}

float SubtitleRecord::ToSeconds(const TimeParts& parts)
{
    // In 32 bits, wrapping as the file's numbers may overflow.
    const std::uint32_t whole = static_cast<std::uint32_t>(parts[0]) * 3600U +
                                static_cast<std::uint32_t>(parts[1]) * 60U + static_cast<std::uint32_t>(parts[2]);
    return static_cast<float>(static_cast<std::int32_t>(whole)) + static_cast<float>(parts[3]) / 1000.0F;
}

void SubtitleRecord::AddLine(std::string line)
{
    if (lines)
    {
        lines->push_back(std::move(line));
    }
}

void SubtitleRecord::RemoveLastTextLine()
{
    if (lines && !lines->empty())
    {
        lines->pop_back();
    }
}

// Joins the lines once and drops the list; from then on AddLine and RemoveLastTextLine do nothing.
void SubtitleRecord::FormatLines()
{
    if (lines)
    {
        text = Strings::Join(*lines, "\n");
        lines.reset();
    }
}

// Expects a number line before each time line. With "1", a time line, "Hi", "2" and another time
// line, the "1" is skipped as no record exists yet, "Hi" and "2" go to the first record, and the
// second time line takes the "2" off again. No value means a malformed time; a file without cues
// gives an empty list.
std::optional<std::vector<SubtitleRecord>> ParseSubtitles(const std::vector<std::string>& lines)
{
    std::vector<SubtitleRecord> records;
    // Both live outside the loop, so a time with the wrong number of pieces takes the value of the
    // cue before, or 0 in the first cue.
    SubtitleRecord::TimeParts begin{};
    SubtitleRecord::TimeParts end{};
    for (const std::string& line : lines)
    {
        if (const std::size_t arrow = line.find(Arrow); arrow != std::string::npos)
        {
            const std::string_view view = line;
            if (ReadTime(view.substr(0, arrow), begin) == TimeRead::Malformed ||
                ReadTime(view.substr(arrow + Arrow.size()), end) == TimeRead::Malformed)
            {
                return std::nullopt;
            }
            if (!records.empty())
            {
                // The cue number that stands before a time line.
                records.back().RemoveLastTextLine();
            }
            records.emplace_back(begin, end);
        }
        else if (!records.empty() && line.find_first_not_of(" \t") != std::string::npos)
        {
            // Splits at a backslash followed by the letter n, as written in the file, not at a
            // real line break.
            for (std::string& piece : Strings::Split(line, "\\n"))
            {
                records.back().AddLine(std::move(piece));
            }
        }
    }
    for (SubtitleRecord& record : records)
    {
        record.FormatLines();
    }
    return records;
}

std::optional<std::string> SubtitleTextAt(const std::vector<SubtitleRecord>& records, float time)
{
    for (const SubtitleRecord& record : records)
    {
        // Both ends count and the first match wins: if one cue ends at 2.0 and the next begins
        // there, 2.0 still shows the earlier one.
        if (record.TimeBegin() <= time && time <= record.TimeEnd())
        {
            return record.FormattedText();
        }
    }
    return std::nullopt;
}

void Subtitles::Describe(Type<Subtitles>& type)
{
    type.Base<Component>()
        .Field("textOutput", &Subtitles::textOutput)
        .Field("player", &Subtitles::player)
        .Method("Load", &Subtitles::Load);
}

std::optional<std::string> Subtitles::GetText(float time) const
{
    return SubtitleTextAt(records, time);
}

IVideoPlayer* Subtitles::Player() const
{
    if (!player)
    {
        return nullptr;
    }
    // A node named in the scene data stands for its first component, which may be the item that holds the player.
    auto* video = dynamic_cast<IVideoPlayer*>(player.Get());
    return video ? video : player->GetComponent<IVideoPlayer>();
}

std::optional<std::vector<std::string>> Subtitles::FindFile() const
{
    const IVideoPlayer* video = Player();
    if (!video || video->VideoKey().empty())
    {
        return std::nullopt;
    }
    const ResourceSystem::CompositeKey key(video->VideoKey());
    if (!key.Valid() || !key.HasResourceName())
    {
        return std::nullopt;
    }
    const auto folder = ResourceSystem::ResPathsProvider::Instance().GetResourcePath(
        ResourceSystem::ResourceType::Video, key.GroupName(), true);
    if (!folder || folder->empty())
    {
        return std::nullopt;
    }
    // The parts are joined as they are, so the folder has to end with its own separator.
    const std::string path = *folder + key.ResourceName() + ".srt.txt";
    // For a language that is not internal its own copy is tried first, and the plain path serves
    // when that cannot be read.
    if (!AppLangs::IsLangInternal())
    {
        if (auto localized =
                ResourceSystem::ResourceHelper::ReadStringsList(LanguagePath(path, AppLangs::LangCode()), false))
        {
            return localized;
        }
    }
    return ResourceSystem::ResourceHelper::ReadStringsList(path, false);
}

void Subtitles::Load()
{
    // Cleared before the early return, so that a missing player or file leaves no text from an
    // earlier video. `shown` is reset together with the output, as OnFrameChanged compares against
    // it.
    records.clear();
    shown.reset();
    if (textOutput)
    {
        textOutput->SetText("");
    }
    if (!player)
    {
        return;
    }
    if (const auto lines = FindFile())
    {
        // A malformed file ends up as no records, the same as a missing one.
        records = ParseSubtitles(*lines).value_or(std::vector<SubtitleRecord>());
    }
}

void Subtitles::OnCreate()
{
    Load();
}

void Subtitles::OnEnable()
{
    IVideoPlayer* video = Player();
    if (!video || !textOutput)
    {
        Console::Warning("Subtitles. Setup player and text output in editor.");
        return;
    }
    // Its initialisation replaces the event, so it comes first.
    if (auto* theora = dynamic_cast<TheoraVideoPlayerAbstract*>(video))
    {
        theora->EnsureInitialised();
    }
    video->OnFrameChanged().Add(Callback<void(int, float)>(this, &Subtitles::OnFrameChanged));
}

void Subtitles::OnDisable()
{
    if (IVideoPlayer* video = Player(); video && textOutput)
    {
        video->OnFrameChanged().Remove(Callback<void(int, float)>(this, &Subtitles::OnFrameChanged), true);
    }
}

void Subtitles::OnFrameChanged(int /*frame*/, float time)
{
    auto text = GetText(time);
    // Most frames fall within the same cue or the same gap, so the output is touched only at a
    // change. No cue and a cue with empty text differ here, though both write an empty string.
    if (text == shown)
    {
        return;
    }
    shown = std::move(text);
    if (textOutput)
    {
        textOutput->SetText(shown.value_or(""));
    }
}

} // namespace OrvelEngine::Video
