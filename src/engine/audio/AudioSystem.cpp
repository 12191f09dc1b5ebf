/*
 * Hands out channels for plays and keeps a record for each backend channel under the same number.
 * A voice pairs a channel with the serial of its play, so a call with a voice whose play has
 * ended, or whose channel was reused, does nothing. New plays, volume changes and ProcessInput go
 * through ApplyGains, which adds up the peaks still to come, derives one headroom factor and sends
 * every busy channel its gain again.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Headroom.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Process-wide, so a voice kept from an earlier AudioSystem never names a play of this one.
uint32_t lastSerial = 0;

// The null backend also stands in when the mixer cannot open, so the result is never null.
std::unique_ptr<AudioBackend> OpenBackend(const AudioSettings& settings) {
  if (settings.output == AudioOutput::Device) {
    if (auto mixer = MixerAudioBackend::Open(settings.channels)) return mixer;
    Log::Warning("Audio: playing silently (null backend)");
  }
  auto null = std::make_unique<NullAudioBackend>();
  null->SetChannelCount(settings.channels);
  return null;
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings wanted) : settings(wanted) {
  // Keeps 1 <= channels <= maxChannels: settings of 100 and 64 give 100 for both.
  settings.channels = std::max(1, settings.channels);
  settings.maxChannels = std::max(settings.channels, settings.maxChannels);
  backend = OpenBackend(settings);
  channels.reserve(static_cast<size_t>(settings.maxChannels));
  channels.resize(static_cast<size_t>(settings.channels));
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
  return Runtime::Exists() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::ProcessInput() {
  // The clock moves first, so plays that have ended by now no longer take headroom.
  backend->Advance(Time::UnscaledDeltaTime());
  ApplyGains();
}

void AudioSystem::Prepare(AudioClip& clip) { backend->Prepare(clip); }

AudioVoice AudioSystem::Play(AudioClip& clip, float volume, bool loop, bool oneShot, AudioGroup group) {
  int channel = FreeChannel();
  backend->Prepare(clip);
  // The serial is used up only once the start succeeds. Until then this record is not in channels,
  // so its peak is passed to ApplyGains separately.
  Channel played{lastSerial + 1, std::clamp(volume, 0.0f, 1.0f), 1, oneShot, false, group, clip.Peaks(), loop};
  // The others make room before the new play sounds, or a buffer mixed in between could clip.
  ApplyGains(UnscaledGain(played) * clip.Peak());
  if (!backend->Start(channel, clip, Gain(played), loop)) {
    // Nothing started, so the room made for it goes back to the others.
    ApplyGains();
    return {};
  }
  played.startSeconds = backend->OutputSeconds();
  channels[channel] = played;
  ++lastSerial;
  return {channel, lastSerial};
}

void AudioSystem::Stop(AudioVoice voice) {
  if (IsLive(voice)) backend->Halt(voice.channel);
}

void AudioSystem::Pause(AudioVoice voice) {
  // A second pause must not overwrite pausedSeconds, or Resume would count the time between the
  // two as played.
  if (!IsLive(voice) || channels[voice.channel].paused) return;
  // Read before the pause takes hold, so the position kept is never past the true one.
  channels[voice.channel].pausedSeconds = backend->OutputSeconds();
  backend->Pause(voice.channel);
  channels[voice.channel].paused = true;
}

void AudioSystem::Resume(AudioVoice voice) {
  if (!IsPaused(voice)) return;
  backend->Resume(voice.channel);
  Channel& resumed = channels[voice.channel];
  // Moves the start past the pause: begun at 10, paused at 12 and resumed at 15, it becomes 13, so
  // the play is still 2 seconds in.
  resumed.startSeconds += backend->OutputSeconds() - resumed.pausedSeconds;
  resumed.paused = false;
}

void AudioSystem::SetVolume(AudioVoice voice, float volume) {
  if (!IsLive(voice)) return;
  channels[voice.channel].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGains();
}

void AudioSystem::SetPitch(AudioVoice voice, float pitch) {
  if (!IsLive(voice)) return;
  channels[voice.channel].pitch = std::clamp(pitch, MinPitch, MaxPitch);
  backend->SetPitch(voice.channel, channels[voice.channel].pitch);
}

bool AudioSystem::IsPlaying(AudioVoice voice) const { return IsLive(voice) && !channels[voice.channel].paused; }

bool AudioSystem::IsLive(AudioVoice voice) const {
  return voice.serial != 0 && voice.channel >= 0 && voice.channel < ChannelCount() &&
         channels[voice.channel].serial == voice.serial && backend->IsBusy(voice.channel);
}

float AudioSystem::OutputVolume(AudioVoice voice) const { return IsLive(voice) ? backend->Volume(voice.channel) : 0.0f; }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGains();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  groupVolumes[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
  ApplyGains();
}

float AudioSystem::RemainingPeak(const Channel& channel, double now) {
  if (!channel.peaks) return 0;
  // A loop comes round to its loudest sample again, and the clock can run on during a pause, which
  // would overrate a paused play's position; both count whole.
  if (channel.loop || channel.paused) return channel.peaks->Whole();
  return channel.peaks->From(now - channel.startSeconds);
}

// The clock counts what has been mixed and a gain set now applies from the next buffer, so
// every play is at least as far in as now says.
float AudioSystem::PeakSum() const {
  const double now = backend->OutputSeconds();
  // Headroom is left out of these gains, since it is worked out from this sum. A gain of 0.5 with
  // a peak of 0.8 left adds 0.4.
  float sum = 0;
  for (int i = 0; i < ChannelCount(); ++i)
    if (backend->IsBusy(i)) sum += UnscaledGain(channels[i]) * RemainingPeak(channels[i], now);
  return sum;
}

void AudioSystem::ApplyGains(float startingPeak) {
  headroom = HeadroomGain(PeakSum() + startingPeak);
  for (int i = 0; i < ChannelCount(); ++i)
    if (backend->IsBusy(i)) backend->SetVolume(i, Gain(channels[i]));
}

int AudioSystem::BusyChannelCount() const {
  int busy = 0;
  for (int i = 0; i < ChannelCount(); ++i) busy += backend->IsBusy(i) ? 1 : 0;
  return busy;
}

int AudioSystem::FreeChannel() {
  for (int i = 0; i < ChannelCount(); ++i)
    if (!backend->IsBusy(i)) return i;
  // Growing appends channels, so the old count is the first new index: 16 busy channels become 32
  // and this answers 16.
  int first = ChannelCount();
  if (Grow()) return first;
  int oldest = OldestChannel();
  if (!warnedSteal) {
    Log::Warning("Audio: all " + std::to_string(ChannelCount()) +
                 " channels are busy; cutting off the oldest sound (raise AudioSettings::maxChannels?)");
    warnedSteal = true;
  }
  backend->Halt(oldest);
  return oldest;
}

bool AudioSystem::Grow() {
  int count = std::min(ChannelCount() * 2, settings.maxChannels);
  // At maxChannels the count cannot change, and FreeChannel cuts off a play instead. The backend
  // grows before the records do, so a refusal leaves both as they were.
  if (count == ChannelCount() || !backend->SetChannelCount(count)) return false;
  Log::Warning("Audio: all " + std::to_string(ChannelCount()) + " channels are busy; now " + std::to_string(count));
  channels.resize(static_cast<size_t>(count));
  return true;
}

// The oldest one-shot, or the oldest play of all when no one-shot plays.
int AudioSystem::OldestChannel() const {
  int oldest = 0;
  // False sorts before true, so a one-shot with serial 9 is picked ahead of a loop with serial 3.
  auto rank = [&](int i) { return std::pair(!channels[i].oneShot, channels[i].serial); };
  for (int i = 1; i < ChannelCount(); ++i)
    if (rank(i) < rank(oldest)) oldest = i;
  return oldest;
}

}  // namespace Engine
