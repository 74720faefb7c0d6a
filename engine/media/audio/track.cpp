/*
 * Runs a sound through a small state machine on an audio source borrowed from the AudioHandler.
 * Initialize borrows the source, Play starts it and gives the track to the handler through Launch,
 * and Update then moves the volume one step per call until the sound has ended. Stop, SetPause and
 * SetMute with a fade only set the state; NextVolume carries the fade out and makes the final
 * change. The finish callback runs from Update, through Finish, and not from Stop itself.
 */
#include "engine/media/audio/track.h"

#include "engine/media/audio/audio_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/text/maps.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace OrvelEngine::Audio
{
namespace
{

int lastTrackId = 0;

const std::string& KeptName(std::string_view text)
{
    // Tracks keep pointers to these strings, so a name must stay in the set once it is there.
    static Platform::StringSet names;
    auto found = names.find(text);
    if (found == names.end())
    {
        found = names.emplace(text).first;
    }
    return *found;
}

} // namespace

Track::Track(IAudioPlayer& player, AudioHandler& handler)
    : player(&player), handler(&handler), id(++lastTrackId), name(&KeptName({}))
{
}

Track::~Track()
{
    Release(false);
}

void Track::Describe(Type<Track>& type)
{
    type.Base<ITrack>();
}

bool Track::Initialize(std::string_view trackName, const std::optional<ResourceSystem::CompositeKey>& resourceKey)
{
    if (trackName.empty())
    {
        return false;
    }
    state = State::Stop;
    // With a key, the track goes by the full key and not by the name it was asked for.
    name = &KeptName(resourceKey ? std::string_view(resourceKey->FullKey()) : trackName);
    const AudioHandler::Loan loan = handler->Pull(*player, *name, resourceKey.has_value(), player->AudioMixerGroup());
    source = loan.source;
    sourceId = loan.id;
    return loan.source != nullptr;
}

AudioSource* Track::Source() const
{
    // A player that goes takes all its sources back to the pool.
    return player ? source.Get() : nullptr;
}

bool Track::IsSourcePlaying() const
{
    return Source() && source->IsPlaying();
}

bool Track::IsStopped() const
{
    return IsStopState() || !Source() || !(source->IsPlaying() || source->IsPaused());
}

bool Track::IsPlaying() const
{
    // True also while paused or fading out, so during a FadeStop both this and IsStopped are true.
    return IsSourcePlaying() || state != State::Stop;
}

bool Track::IsPaused() const
{
    return !IsSourcePlaying() || state == State::Pause || state == State::FadePause;
}

float Track::Volume() const
{
    return Source() ? source->Volume() : 0;
}

void Track::SetVolume(float value)
{
    volume = Clamp01(value);
    // A running fade finds the new target by itself.
    if (Source() && (state == State::Stop || state == State::Pause || state == State::Play))
    {
        source->SetVolume(state == State::Stop ? volume : SettledVolume());
    }
}

float Track::Pan() const
{
    return Source() ? source->Pan() : 0;
}

void Track::SetPan(float value)
{
    if (Source())
    {
        source->SetPan(std::clamp(value, -1.0F, 1.0F));
    }
}

bool Track::Loop() const
{
    return Source() && source->Loop();
}

void Track::SetLoop(bool value)
{
    if (Source())
    {
        source->SetLoop(value);
    }
}

// The factor scales the track's own volume: 0.8 with a factor of 0.25 gives 0.2.
float Track::MuteVolume() const
{
    return Clamp01(volume * muteFactor);
}

bool Track::Play(float vol, bool loop, bool useFade, bool needRestart, FinishCallback callback, float pan)
{
    if (!Source() || !source->Clip())
    {
        state = State::Stop;
        return false;
    }
    source->SetEnabled(true);
    if (needRestart)
    {
        muted = false;
        time = 0;
    }
    // A source that still sounds fades on from its present volume instead of dropping to silence
    // first.
    if (useFade && (needRestart || !source->IsPlaying()))
    {
        source->SetVolume(0);
    }
    // The state must be set before SetVolume, which leaves the source alone during a fade;
    // otherwise a fade-in would start at full volume.
    state = useFade ? State::FadePlay : State::Play;
    SetVolume(vol);
    source->SetPan(pan);
    source->SetLoop(loop);
    source->SetTime(time);
    source->Play();

    // Replaces the callback of an earlier play that has not finished, which is then not called.
    onFinish = std::move(callback);
    ranOut = false;
    ++playCount;
    handler->Launch(SharedFrom(this));
    return true;
}

void Track::Stop(bool useFade)
{
    if (!IsPlaying())
    {
        return;
    }
    if (useFade)
    {
        state = State::FadeStop;
        return;
    }
    if (Source())
    {
        source->Stop();
        source->SetEnabled(false);
        time = source->Time();
    }
    state = State::Stop;
    muted = false;
}

void Track::SetPause(bool yesNo, bool useFade)
{
    if (IsStopState() || !Source())
    {
        return;
    }
    // With a fade the source plays on until NextVolume reaches silence and calls SetPause(true).
    if (yesNo)
    {
        state = useFade ? State::FadePause : State::Pause;
        if (!useFade)
        {
            source->Pause();
        }
        return;
    }
    state = useFade ? State::FadePlay : State::Play;
    SetVolume(volume);
    source->UnPause();
}

bool Track::SetMute(bool useFade, float factor)
{
    if (IsStopState())
    {
        return false;
    }
    muteFactor = factor;
    muted = true;
    if (!useFade)
    {
        SetVolume(volume);
    }
    else if (state == State::Play || state == State::FadePlay)
    {
        // A paused track keeps its state and only remembers the mute, which SettledVolume applies
        // when it resumes.
        state = State::FadeMute;
    }
    return true;
}

bool Track::RestoreMuted(bool useFade)
{
    if (IsStopState() || !muted)
    {
        return false;
    }
    muted = false;
    // A fade towards the muted volume must not run on, or it would mute the track again when it ends.
    if (state == State::FadeMute || state == State::Play)
    {
        state = useFade ? State::FadePlay : State::Play;
    }
    if (!useFade)
    {
        SetVolume(volume);
    }
    return true;
}

bool Track::Update()
{
    if (state == State::Stop || !Source())
    {
        return Finish();
    }
    const float fadeTime = player->FadeEffectTime();
    // The fade time is that of the whole range from 0 to 1: with 0.5 s and a frame of 0.1 s the
    // step is 0.2, so a volume of 0.4 is reached in two frames. Without a fade time the infinite
    // step ends a fade at once.
    const float step = fadeTime > 0 ? Time::DeltaTime() / fadeTime : std::numeric_limits<float>::infinity();
    const float current = source->Volume();
    const float next = NextVolume(current, step);
    if (!Approximately(next, current))
    {
        source->SetVolume(next);
    }
    // True even if NextVolume has just stopped the track; the next call then finishes it.
    return true;
}

float Track::NextVolume(float current, float step)
{
    const float lower = current - step;
    const float higher = current + step;
    switch (state)
    {
    // From 0.3 with a step of 0.2, the first frame gives 0.1; the second would fall below 0, so it
    // stops the track and gives 0.
    case State::FadeStop:
        if (lower < 0)
        {
            Stop();
        }
        return std::max(lower, 0.0F);
    case State::FadePause:
        if (lower < 0)
        {
            SetPause(true);
        }
        return std::max(lower, 0.0F);
    case State::FadeMute:
        if (lower < MuteVolume())
        {
            state = State::Play;
        }
        return std::max(lower, MuteVolume());
    case State::FadePlay:
        if (higher > SettledVolume())
        {
            state = State::Play;
        }
        return std::min(higher, SettledVolume());
    case State::Play:
        // Without the handler's focus, a source that is not playing does not count as a clip that
        // ran out.
        if (!source->IsPlaying() && handler->Focus())
        {
            ranOut = true;
            Stop();
        }
        return current;
    default:
        return current;
    }
}

bool Track::Finish()
{
    state = State::Stop;
    const int playsBefore = playCount;
    // The callback gets false when the clip ran out and true otherwise. It is taken out of
    // onFinish first, so that a new one set by playing again inside it is kept.
    Guarded([&] { std::exchange(onFinish, nullptr)(!ranOut); });
    // The callback may have played the track again; then it has not finished after all.
    return playCount != playsBefore;
}

void Track::Release(bool forced)
{
    if (Source() && handler)
    {
        // Cleared before the source goes back, so that a later Dispose or the destructor does not
        // push it twice.
        source = nullptr;
        handler->Push(sourceId, forced);
    }
}

} // namespace OrvelEngine::Audio
