#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int ChunkFrames = 1024;  // ~23 ms: low latency for effects, no underruns on phones

unsigned openings = 0;

class MixerChunk final : public AudioClip::BackendData {
 public:
  MixerChunk(Mix_Chunk* chunk, unsigned device) : chunk(chunk), device(device) {}
  ~MixerChunk() override { Mixer().FreeChunk(chunk); }
  Mix_Chunk* const chunk;  // null when the mixer could not decode the file
  const unsigned device;
};

std::string Reason() { return SDL_GetError(); }

// The audio subsystem and the mixer on the driver SDL chooses; false (all undone) on failure.
bool OpenMixer(std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = Reason();
    return false;
  }
  if (Mixer().OpenAudio(OutputRate, MIX_DEFAULT_FORMAT, OutputChannels, ChunkFrames) != 0) {
    failure = Reason();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool MachineHasSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// The sound servers among SDL's drivers, in SDL's order of preference.
std::string SoundServerDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    if (name != "pipewire" && name != "pulseaudio") continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// With no sound card the drivers that open the hardware (ALSA, and sndio and OSS over it) have
// nothing to find, and ALSA prints its own errors while it looks; a sound server may still
// play (its output can be on another machine), so only the servers are asked. A driver the
// user chose (SDL_AUDIODRIVER) is asked whatever the machine has.
bool OpenDeviceMixer(std::string& failure) {
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || MachineHasSoundCard()) return OpenMixer(failure);
  const std::string servers = SoundServerDrivers();
  bool opened = false;
  if (!servers.empty()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, servers.c_str());
    opened = OpenMixer(failure);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  // SDL's reason names only the last server it tried, which says less than this.
  if (!opened) failure = "no sound card, and no sound server answers";
  return opened;
}

// SDL never falls back to the dummy driver by itself, and the mixer re-initialises audio, so
// the whole subsystem restarts with the driver forced (over SDL_AUDIODRIVER too).
bool OpenDummyMixer(std::string& failure) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool opened = OpenMixer(failure);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return opened;
}

// Rounded down, so the headroom the AudioSystem shares out is never overrun by a rounding
// step (the epsilon keeps 0.5 at 64 through float error).
int MixerVolume(float volume) { return static_cast<int>(std::floor(volume * MIX_MAX_VOLUME + 1e-3f)); }

// Any other sample format is taken at full scale to its end, the safe guess.
std::shared_ptr<const PeakEnvelope> ChunkPeaks(const Mix_Chunk* chunk, bool sixteenBit, int outputChannels, int frequency) {
  if (!chunk) return nullptr;
  if (!sixteenBit) return std::make_shared<PeakEnvelope>(std::vector<float>{1.0f}, HUGE_VAL);
  const int64_t frames = chunk->alen / static_cast<int64_t>(sizeof(int16_t) * static_cast<size_t>(outputChannels));
  return std::make_shared<PeakEnvelope>(
      PeakEnvelope::Measure(reinterpret_cast<const int16_t*>(chunk->abuf), frames, outputChannels, frequency));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels) {
  try {
    Mixer();
  } catch (const std::runtime_error& e) {
    Log::Warning(std::string("Audio: ") + e.what());
    return nullptr;
  }
  std::string failure;
  if (!OpenDeviceMixer(failure)) {
    std::string dummyFailure;
    if (!OpenDummyMixer(dummyFailure)) {
      Log::Warning("Audio: no device opens (" + failure + "; dummy driver: " + dummyFailure + ")");
      return nullptr;
    }
    Log::Warning("Audio: no device opens (" + failure + "); sound goes to SDL's silent dummy driver");
  }
  if ((Mixer().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warning("Audio: this SDL_mixer cannot decode Ogg Vorbis");
  int frequency = 0, outputChannels = 0;
  Uint16 format = 0;
  Mixer().QuerySpec(&frequency, &format, &outputChannels);
  const int bytesPerFrame = outputChannels * SDL_AUDIO_BITSIZE(format) / 8;
  std::unique_ptr<MixerAudioBackend> backend(
      new MixerAudioBackend(++openings, frequency, outputChannels, bytesPerFrame, format == AUDIO_S16SYS));
  backend->SetChannelCount(channels);
  Mixer().SetPostMix(&MixerAudioBackend::CountMixed, backend.get());
  return backend;
}

MixerAudioBackend::MixerAudioBackend(unsigned device, int frequency, int outputChannels, int bytesPerFrame, bool sixteenBit)
    : device(device), frequency(frequency), outputChannels(outputChannels), bytesPerFrame(bytesPerFrame), sixteenBit(sixteenBit) {
  if (!sixteenBit) Log::Warning("Audio: the device does not take 16-bit samples; looping sounds keep their own pitch");
}

MixerAudioBackend::~MixerAudioBackend() {
  Mixer().SetPostMix(nullptr, nullptr);
  Mixer().HaltChannel(-1);
  Mixer().CloseAudio();
  Mixer().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::Name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("SDL_mixer (") + (driver ? driver : "?") + ")";
}

bool MixerAudioBackend::OutputIsAFile() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::string_view(driver) == "disk";
}

bool MixerAudioBackend::SetChannelCount(int count) {
  if (Mixer().AllocateChannels(count) != count) return false;
  while (static_cast<int>(pitchedLoops.size()) < count) pitchedLoops.push_back(std::make_unique<MixerPitchedLoop>());
  return true;
}

void MixerAudioBackend::Prepare(AudioClip& clip) {
  auto* data = dynamic_cast<MixerChunk*>(clip.GetBackendData());
  if (data && data->device == device) return;
  Mix_Chunk* chunk = Mixer().LoadWAV(clip.File().c_str());
  if (!chunk) Log::Warning("Audio: cannot decode " + clip.File().generic_string() + ": " + Reason() + "; it stays silent");
  clip.SetPeaks(ChunkPeaks(chunk, sixteenBit, outputChannels, frequency));
  clip.SetBackendData(std::make_unique<MixerChunk>(chunk, device));
}

bool MixerAudioBackend::Start(int channel, AudioClip& clip, float volume, bool loop) {
  Prepare(clip);
  Mix_Chunk* chunk = static_cast<MixerChunk*>(clip.GetBackendData())->chunk;
  if (!chunk) return false;
  // The mixer drops a channel's effects when its play ends; a play that replaces another
  // must not inherit the resampler of the one before.
  Mixer().UnregisterAllEffects(channel);
  Mixer().Volume(channel, MixerVolume(volume));
  if (Mixer().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Audio: cannot play " + clip.File().generic_string() + ": " + Reason());
    return false;
  }
  if (loop) AttachPitchedLoop(channel, *chunk);
  return true;
}

void MixerAudioBackend::AttachPitchedLoop(int channel, const Mix_Chunk& chunk) {
  if (!sixteenBit) return;
  MixerPitchedLoop& pitched = *pitchedLoops[static_cast<size_t>(channel)];
  const int64_t frames = chunk.alen / static_cast<int64_t>(sizeof(int16_t) * static_cast<size_t>(outputChannels));
  pitched.Reset(reinterpret_cast<const int16_t*>(chunk.abuf), frames, outputChannels);
  if (!pitched.Attach(channel)) Log::Warning("Audio: cannot change the pitch on channel " + std::to_string(channel) + ": " + Reason());
}

void MixerAudioBackend::CountMixed(void* backend, uint8_t*, int bytes) {
  auto& self = *static_cast<MixerAudioBackend*>(backend);
  self.mixedFrames.fetch_add(bytes / self.bytesPerFrame, std::memory_order_relaxed);
}

// A play starts at the front of the next buffer the mixer fills (it takes the device's lock).
double MixerAudioBackend::OutputSeconds() const {
  return static_cast<double>(mixedFrames.load(std::memory_order_relaxed)) / frequency;
}

void MixerAudioBackend::SetPitch(int channel, float pitch) { pitchedLoops[static_cast<size_t>(channel)]->SetPitch(pitch); }

void MixerAudioBackend::Halt(int channel) { Mixer().HaltChannel(channel); }

void MixerAudioBackend::Pause(int channel) { Mixer().Pause(channel); }

void MixerAudioBackend::Resume(int channel) { Mixer().Resume(channel); }

void MixerAudioBackend::SetVolume(int channel, float volume) { Mixer().Volume(channel, MixerVolume(volume)); }

float MixerAudioBackend::Volume(int channel) const {
  return static_cast<float>(Mixer().Volume(channel, -1)) / MIX_MAX_VOLUME;
}

// Mix_Playing stays 1 while a channel is paused, which is what busy means here.
bool MixerAudioBackend::IsBusy(int channel) const { return Mixer().Playing(channel) != 0; }

}  // namespace Engine
