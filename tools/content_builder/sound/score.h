#pragma once

#include <string>
#include <vector>

#include "tools/content_builder/sources/lua_source.h"

namespace Content
{

/// Times are in seconds, and keys are MIDI key numbers.
struct Note
{
    double start = 0;
    double length = 0;
    int key = 0;
};

/// A line played on a sampled instrument.
struct InstrumentVoice
{
    std::string instrument;
    std::vector<Note> notes;
    double volume = 1;
    double pan = 0;
};

enum class Wave
{
    Sine,
    Triangle,
    Noise,
};

/// One synthesised sweep that swells and dies away: a pop, a blip, a whoosh. For noise, the frequency is its filter's.
struct WaveVoice
{
    Wave wave = Wave::Sine;
    double start = 0;
    double length = 0;
    double attack = 0;
    double fromHertz = 0;
    double toHertz = 0;
    double volume = 1;
    double pan = 0;
};

/// A sound recipe, understood; docs/content.md lists its fields.
struct Score
{
    std::vector<InstrumentVoice> instruments;
    std::vector<WaveVoice> waves;
    /// Up to the end of the last note or rest, without what rings on after it.
    double length = 0;
    /// The level of the finished sound's loudest moment, from 0 to 1.
    double volume = 0;
    double reverb = 0;
    bool loop = false;

    /// The field that takes a recipe's list of voices.
    static constexpr const char* VoicesField = "voices";

    static Score Read(Json recipe);
};

} // namespace Content
