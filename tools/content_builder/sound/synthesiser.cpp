/*
 * Renders a Score into stereo frames. PlayInstruments drives FluidSynth with a sorted list of key
 * events and fills the recording, then PlayWave adds each synthesised sweep on top. After that a
 * loop has its tail folded over its beginning, while another sound has its quiet end trimmed and
 * faded. Last, the result is scaled so that its peak equals the score's volume, which makes the
 * levels before that point matter only relative to one another.
 */
#include "tools/content_builder/sound/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include <fluidsynth.h>
#include <fmt/format.h>

namespace Content
{

namespace
{

constexpr const char* SoundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
// Room after the score's end in which notes and reverb can die away. In a loop this is the part
// that WrapAround folds back.
constexpr double RingingTime = 3;
constexpr double FadeTime = 0.05;
/// 54 dB below the peak.
constexpr float Inaudible = 0.002f;
constexpr int MidiMax = 127;
// Shared by all notes, so a voice's loudness is set by the volume controller alone.
constexpr int Velocity = 90;
constexpr int VolumeController = 7;
constexpr int PanController = 10;
constexpr int ReverbController = 91;
/// Brings a wave to about the level of a sampled note.
constexpr double WaveLevel = 0.12;

// Rounds to the nearest frame: 0.25 s is 11025 frames, and 0.003 s is 132.3, so 132.
size_t Frames(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

// Maps 0 to 1 onto 0 to 127 and clamps what lies outside. 0.5 gives 63.5, which rounds up to 64,
// the MIDI centre.
int MidiValue(double fraction)
{
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * MidiMax));
}

float Level(glm::vec2 frame)
{
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

// Compares slugs, so `name` must be in that form as well. Presets ending in "-expr" can be chosen
// but are left out of the list in the error.
fluid_preset_t* FindInstrument(fluid_sfont_t* font, const std::string& name)
{
    std::vector<std::string> known;
    fluid_sfont_iteration_start(font);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
    {
        const std::string presetName = Slug(fluid_preset_get_name(preset));
        if (presetName == name)
        {
            return preset;
        }
        if (!presetName.ends_with("-expr"))
        {
            known.push_back(presetName);
        }
    }
    throw std::runtime_error(fmt::format("there is no instrument '{}' (known: {})", name, fmt::join(known, ", ")));
}

// The defaulted comparison goes through the members in their order of declaration, so `frame` must
// stay first and `pressed` second for the events to sort correctly.
struct KeyEvent
{
    size_t frame;
    bool pressed; // A release sorts first, so that a repeated note is struck anew.
    int channel;
    int key;

    auto operator<=>(const KeyEvent&) const = default;
};

void PlayInstruments(const Score& score, Recording& recording)
{
    // The sample font draws the same harmless warning for every sound; errors still show.
    [[maybe_unused]] static const auto silenced = fluid_set_log_function(FLUID_WARN, nullptr, nullptr);

    // Declared before the synth so that it is destroyed after it; FluidSynth needs the settings
    // for as long as the synth lives.
    const std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                       delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    // Loads samples only for the presets that are selected, not for the entire font.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    const std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> owner(new_fluid_synth(settings.get()),
                                                                              delete_fluid_synth);
    fluid_synth_t* synth = owner.get();
    const int font = fluid_synth_sfload(synth, SoundFont, 0);
    if (font == FLUID_FAILED)
    {
        throw std::runtime_error(fmt::format("cannot read {}; run tools/setup/install", SoundFont));
    }
    // Each instrument voice takes a channel of its own, because program, volume and pan are set
    // per channel.
    if (std::ssize(score.instruments) > fluid_synth_count_midi_channels(synth))
    {
        throw std::runtime_error("a sound has room for 16 instruments");
    }

    std::vector<KeyEvent> events;
    for (int channel = 0; channel < std::ssize(score.instruments); ++channel)
    {
        const InstrumentVoice& voice = score.instruments[channel];
        fluid_preset_t* preset = FindInstrument(fluid_synth_get_sfont_by_id(synth, font), voice.instrument);
        fluid_synth_program_select(synth, channel, font, fluid_preset_get_banknum(preset),
                                   fluid_preset_get_num(preset));
        // A volume of 0.25 has the root 0.5 and is sent as 64, which the synth turns back into
        // about a quarter.
        fluid_synth_cc(synth, channel, VolumeController, MidiValue(std::sqrt(voice.volume))); // MIDI squares it.
        // Moves the range from -1..1 to 0..1: -1 becomes 0, the centre 64, and 1 becomes 127.
        fluid_synth_cc(synth, channel, PanController, MidiValue((voice.pan + 1) / 2));
        fluid_synth_cc(synth, channel, ReverbController, MidiValue(score.reverb));
        for (const Note& note : voice.notes)
        {
            events.push_back({Frames(note.start), true, channel, note.key});
            events.push_back({Frames(note.start + note.length), false, channel, note.key});
        }
    }
    std::ranges::sort(events);

    // The number of frames rendered so far. playUntil renders from here up to the given frame and
    // does nothing when that is already reached, so events on the same frame take effect together.
    size_t written = 0;
    const auto playUntil = [&](size_t frame) {
        if (frame = std::min(frame, recording.size()); frame > written)
        {
            float* out = &recording[written].x;
            // Both channels go to the same interleaved buffer, left at offset 0 and right at
            // offset 1, each in steps of 2. The call overwrites what is there, so instruments must
            // be played before any wave is added.
            fluid_synth_write_float(synth, static_cast<int>(frame - written), out, 0, 2, out, 1, 2);
            written = frame;
        }
    };
    for (const KeyEvent& event : events)
    {
        playUntil(event.frame);
        // In MIDI, a note-on with velocity 0 is a release.
        fluid_synth_noteon(synth, event.channel, event.key, event.pressed ? Velocity : 0);
    }
    // Renders what rings on after the last event.
    playUntil(recording.size());
}

/// White noise through a band-pass filter whose centre may move.
class FilteredNoise
{
public:
    double Next(double hertz)
    {
        // The filter's feedback grows with its tuning. At this limit of 7350 Hz the tuning is 2 *
        // sin(pi / 6) = 1; higher frequencies are held there.
        constexpr double HighestStable = SampleRate / 6.0;
        const double tuning = 2 * std::sin(std::numbers::pi * std::min(hertz, HighestStable) / SampleRate);
        // `low` is updated from the previous `band`, and `band` then uses the new `low`. The
        // filter depends on this order.
        low += tuning * band;
        band += tuning * (white(dice) - low - band);
        return band / std::sqrt(tuning); // A low band passes less of the noise.
    }

private:
    // Starts from its fixed default seed, and PlayWave makes a new filter for each voice, so a
    // recipe gives the same noise on every run.
    std::minstd_rand dice;
    std::uniform_real_distribution<double> white{-1, 1};
    double low = 0;
    double band = 0;
};

void PlayWave(const WaveVoice& voice, Recording& recording)
{
    // Panning only turns down the far side: 0 gives (1, 1), 0.5 gives (0.5, 1), and 1 gives (0,
    // 1).
    const glm::vec2 balance(std::min(1 - voice.pan, 1.0), std::min(1 + voice.pan, 1.0));
    FilteredNoise noise;
    double phase = 0;
    for (size_t frame = 0; frame < Frames(voice.length); ++frame)
    {
        const double time = static_cast<double>(frame) / SampleRate;
        // Glides by equal ratios, as pitch is heard: from 200 to 800 Hz, the halfway point is 400
        // Hz, not 500.
        const double hertz = voice.fromHertz * std::pow(voice.toHertz / voice.fromHertz, time / voice.length);
        // The phase is summed up frame by frame because the frequency moves; multiplying the
        // current frequency by the time would bend the pitch away from the intended sweep.
        phase += 2 * std::numbers::pi * hertz / SampleRate;
        // For the triangle, asin undoes the curve of the sine and leaves straight slopes, scaled
        // from ±pi/2 to ±1.
        const double sample = voice.wave == Wave::Noise  ? noise.Next(hertz)
                              : voice.wave == Wave::Sine ? std::sin(phase)
                                                         : std::asin(std::sin(phase)) * 2 / std::numbers::pi;
        // Rises in a straight line, then falls as a square. With a length of 1 and an attack of
        // 0.2, the level at 0.6 is (0.4 / 0.8)² = 0.25.
        const double envelope = time < voice.attack
                                    ? time / voice.attack
                                    : std::pow((voice.length - time) / (voice.length - voice.attack), 2);
        // Stays inside the recording, because Score::Read extended the score to the end of each
        // wave and Synthesise adds the ringing time.
        recording[Frames(voice.start) + frame] +=
            balance * static_cast<float>(sample * envelope * voice.volume * WaveLevel);
    }
}

// `length` must not be 0. With a length of 100, frame 100 is added to frame 0 and frame 250 to
// frame 50, so a tail longer than the loop passes over it several times.
void WrapAround(Recording& recording, size_t length)
{
    for (size_t frame = length; frame < recording.size(); ++frame)
    {
        recording[frame % length] += recording[frame];
    }
    recording.resize(length);
}

void TrimEnd(Recording& recording, float threshold)
{
    size_t audible = recording.size();
    while (audible > 0 && Level(recording[audible - 1]) < threshold)
    {
        --audible;
    }
    const size_t fade = Frames(FadeTime);
    // Keeps up to 2205 frames after the last audible one, and the loop below fades the final 2205
    // down to exactly zero. The recording must have at least that many frames, which the ringing
    // time guarantees.
    recording.resize(std::min(audible + fade, recording.size()));
    for (size_t left = 0; left < fade; ++left)
    {
        recording[recording.size() - 1 - left] *= static_cast<float>(left) / static_cast<float>(fade);
    }
}

} // namespace

Recording Synthesise(const Score& score)
{
    Recording recording(Frames(score.length + RingingTime), glm::vec2(0));
    if (!score.instruments.empty())
    {
        PlayInstruments(score, recording);
    }
    for (const WaveVoice& voice : score.waves)
    {
        PlayWave(voice, recording);
    }
    if (score.loop)
    {
        // At least one frame, since a very short score could round to 0 and WrapAround divides by
        // the length.
        WrapAround(recording, std::max<size_t>(Frames(score.length), 1));
    }

    // Measured after wrapping, because the folded tail can raise the peak. The projection finds
    // the loudest frame, and Level then gives its value.
    const float peak = Level(std::ranges::max(recording, {}, Level));
    // Must come before the scaling below, which divides by the peak.
    if (peak < 1e-5f)
    {
        throw std::runtime_error("the sound is silent; are its notes within the instrument's range?");
    }
    if (!score.loop)
    {
        TrimEnd(recording, peak * Inaudible);
    }
    for (glm::vec2& frame : recording)
    {
        // With a peak of 0.25 and a volume of 0.6, each frame is multiplied by 2.4.
        frame *= static_cast<float>(score.volume) / peak;
    }
    return recording;
}

} // namespace Content
