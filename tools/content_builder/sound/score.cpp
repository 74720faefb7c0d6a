/*
 * Turns a JSON sound recipe into a Score, with beats converted to seconds and note names to key
 * numbers. Score::Read settles the overall settings and the length of a beat, then hands each
 * voice to AddInstrument or AddWave, which append to the score and extend its length. Bad input
 * ends in a std::runtime_error, so the synthesiser can rely on the limits checked here.
 */
#include "tools/content_builder/sound/score.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace Content
{

namespace
{

constexpr double SecondsPerMinute = 60;
constexpr double LongestSound = 600;
constexpr double DefaultVolume = 0.6;
constexpr double DefaultReverb = 0.3;
constexpr double DefaultAttack = 0.003;

/// "C4" is middle C; "F#3" and "Bb5" are sharp and flat.
int ReadKey(const std::string& name)
{
    // Only whole names match, with octaves 0 to 8, so the string handed to std::stoi is a single
    // digit.
    static const std::regex pattern("([A-G])([#b]?)([0-8])");
    // A letter's position is its distance in semitones from C, and the gaps stand for the black
    // keys: C is 0, E is 4, F is 5, B is 11.
    constexpr std::string_view Semitones = "C D EF G A B";
    std::smatch match;
    if (!std::regex_match(name, match, pattern))
    {
        throw std::runtime_error("'" + name + "' is not a note");
    }
    const int accidental = match[2] == "#" ? 1 : match[2] == "b" ? -1 : 0;
    // "F#3" gives (3 + 1) * 12 + 5 + 1 = 54, and "C4" gives 60.
    return (std::stoi(match[3]) + 1) * std::ssize(Semitones) + Semitones.find(match.str(1)) + accidental;
}

/// Reads "0.5" or "1/3".
double ReadBeats(const std::string& text)
{
    // The divisor must begin with 1 to 9, which rules out division by zero. A zero before the
    // slash is refused below, so a length is always above 0.
    static const std::regex pattern(R"((\d*\.?\d+)(?:/([1-9]\d*))?)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern) || std::stod(match[1]) == 0)
    {
        throw std::runtime_error("'" + text + "' is not a number of beats");
    }
    return std::stod(match[1]) / (match[2].matched ? std::stod(match[2]) : 1);
}

void AddInstrument(Score& score, const Json& fields, double beat)
{
    CheckFields(fields, {"instrument", "notes", "at", "sustain", "transpose", "volume", "pan"});
    InstrumentVoice voice{fields.at("instrument"), {}, fields.value("volume", 1.0), fields.value("pan", 0.0)};
    double time = fields.value("at", 0.0) * beat;
    // Kept across words: a word without a colon takes the length of the one before it, and the
    // first word defaults to one beat.
    double length = beat;
    std::istringstream words(fields.at("notes").get<std::string>());
    for (std::string word; words >> word;)
    {
        if (word == "|")
        {
            continue;
        }
        const size_t colon = word.find(':');
        if (colon != std::string::npos)
        {
            length = ReadBeats(word.substr(colon + 1)) * beat;
        }
        // Without a colon, substr receives npos and yields the whole word.
        std::istringstream chord(word.substr(0, colon));
        for (std::string name; std::getline(chord, name, '+');)
        {
            if (name != "r")
            {
                // `sustain` changes how long a note is held but not when the next one starts. With
                // 0.5, a one-second note sounds for half a second and the next still comes after a
                // full second.
                voice.notes.push_back(
                    {time, length * fields.value("sustain", 1.0), ReadKey(name) + fields.value("transpose", 0)});
            }
        }
        time += length;
    }
    // Voices sound side by side, so the longest one sets the length of the score.
    score.length = std::max(score.length, time);
    score.instruments.push_back(std::move(voice));
}

void AddWave(Score& score, const Json& fields, double beat)
{
    CheckFields(fields, {"wave", "from", "to", "length", "attack", "at", "volume", "pan"});
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    const auto wave = waves.find(fields.value("wave", ""));
    if (wave == waves.end())
    {
        throw std::runtime_error("a voice needs an 'instrument', or a 'wave' that is sine, triangle or noise");
    }
    const double from = fields.at("from");
    // A recipe gives `attack` in beats, but the default is in seconds. Dividing it by `beat`
    // cancels the multiplication that follows, so it stays 0.003 s at every tempo.
    const WaveVoice voice{.wave = wave->second,
                          .start = fields.value("at", 0.0) * beat,
                          .length = fields.at("length").get<double>() * beat,
                          .attack = fields.value("attack", DefaultAttack / beat) * beat,
                          .fromHertz = from,
                          .toHertz = fields.value("to", from),
                          .volume = fields.value("volume", 1.0),
                          .pan = fields.value("pan", 0.0)};
    // One test on the smallest of the four values covers them all. PlayWave divides by the start
    // frequency, the attack and the time left after the attack, so none of these may be zero.
    if (std::min({voice.fromHertz, voice.toHertz, voice.attack, voice.length - voice.attack}) <= 0)
    {
        throw std::runtime_error("a wave needs frequencies above 0, and an attack above 0 and below its length");
    }
    score.length = std::max(score.length, voice.start + voice.length);
    score.waves.push_back(voice);
}

} // namespace

Score Score::Read(Json recipe)
{
    // A bare list is short for a recipe that has only voices. The double braces build an object
    // with one field.
    if (recipe.is_array())
    {
        recipe = Json{{VoicesField, recipe}};
    }
    CheckFields(recipe, {VoicesField, "tempo", "volume", "reverb", "loop"});
    Score score{.volume = std::clamp(recipe.value("volume", DefaultVolume), 0.0, 1.0),
                .reverb = std::clamp(recipe.value("reverb", DefaultReverb), 0.0, 1.0),
                .loop = recipe.value("loop", false)};
    // Without a tempo a beat lasts one second; a tempo of 120 makes it half a second.
    const double beat = SecondsPerMinute / recipe.value("tempo", SecondsPerMinute);
    for (const Json& voice : recipe.value(VoicesField, Json::array()))
    {
        // A negative start would place frames before the beginning of the recording.
        if (voice.value("at", 0.0) < 0)
        {
            throw std::runtime_error("a voice cannot start before the sound does");
        }
        (voice.contains("instrument") ? AddInstrument : AddWave)(score, voice, beat);
    }
    // The upper limit also bounds memory, because Synthesise allocates the whole recording up
    // front: about 26.6 million frames for ten minutes and the ringing time.
    if (!(score.length > 0 && score.length <= LongestSound))
    {
        throw std::runtime_error("a sound needs a voice, and lasts ten minutes at most");
    }
    return score;
}

} // namespace Content
