#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Text;
}

namespace OrvelEngine::Video
{

class IVideoPlayer;

/// One cue of a subtitle file.
class SubtitleRecord
{
public:
    /// Hours, minutes, seconds and milliseconds.
    using TimeParts = std::array<int, 4>;

    SubtitleRecord(const TimeParts& begin, const TimeParts& end);

    static float ToSeconds(const TimeParts& parts);

    /// The lines joined with line feeds; none until formatted.
    const std::optional<std::string>& FormattedText() const { return text; }
    float TimeBegin() const { return timeBegin; }
    float TimeEnd() const { return timeEnd; }
    const std::optional<std::vector<std::string>>& Lines() const { return lines; }

    void AddLine(std::string line);
    void RemoveLastTextLine();
    void FormatLines();

private:
    std::optional<std::string> text;
    float timeBegin;
    float timeEnd;
    std::optional<std::vector<std::string>> lines;
};

/// Reads SubRip text given as its lines without empty ones. Nothing when the file is malformed (a time piece that
/// is not a 32-bit decimal integer); a time that has other than four pieces is logged and keeps the earlier value.
std::optional<std::vector<SubtitleRecord>> ParseSubtitles(const std::vector<std::string>& lines);

/// The text of the first record, in file order, that covers the time (both ends included).
std::optional<std::string> SubtitleTextAt(const std::vector<SubtitleRecord>& records, float time);

class ISubtitles : public virtual Object
{
public:
    virtual std::optional<std::string> GetText(float time) const = 0;
};

/// Shows the subtitles of a video player's video in a text widget, frame by frame. The file lies beside the video,
/// "NAME.srt.txt"; the copy in the current language's folder comes first. It is read once, when created.
class Subtitles : public Component, public ISubtitles
{
public:
    static void Describe(Type<Subtitles>& type);

    std::optional<std::string> GetText(float time) const override;
    /// Reads the file again.
    void Load();

    const std::vector<SubtitleRecord>& Records() const { return records; }
    /// Set in the scene data; must be a video player.
    Ref<Component> player;
    Ref<Text> textOutput;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IVideoPlayer* Player() const;
    std::optional<std::vector<std::string>> FindFile() const;
    void OnFrameChanged(int frame, float time);

    std::vector<SubtitleRecord> records;
    std::optional<std::string> shown;
    bool subscribed = false;
};

} // namespace OrvelEngine::Video
