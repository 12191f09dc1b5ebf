#pragma once
// AudioClip: a sound file of the content folder ("audio/coin.wav", "audio/music.ogg").
// Loading reads only the header (format and length), so clips load and know their length
// without an audio device; a backend decodes the samples on first use and keeps them on
// the clip.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/PeakEnvelope.h"
#include "engine/core/Asset.h"

namespace Engine {

class AudioClip : public Engine::Asset {
  ENGINE_ASSET(AudioClip, "Engine.AudioClip")

 public:
  template <class V>
  void Reflect(V&) {}

  // Samples a backend made from the file (a mixer chunk); freed with the clip.
  class BackendData {
   public:
    virtual ~BackendData() = default;
  };

  // Reads a WAV or Ogg Vorbis file's header; throws ContentError naming the file.
  static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
  // Load in the asset database's loader shape, for ".wav" and ".ogg".
  static std::unique_ptr<Asset> LoadAsset(const std::string& path, const std::filesystem::path& file);

  // Seconds of sound at the file's own rate.
  double Length() const { return format.Seconds(); }
  int Frequency() const { return format.frequency; }
  int Channels() const { return format.channels; }
  int64_t Frames() const { return format.frames; }
  const std::filesystem::path& File() const { return file; }

  // The loudest sample's magnitude (1 = full scale), known once a backend decoded the clip;
  // 0 before, so the null backend, which decodes nothing, leaves every play out of the headroom.
  float Peak() const { return peaks ? peaks->Whole() : 0.0f; }
  // Shared with the plays that count it, so a play never outlives what it is counted by.
  const std::shared_ptr<const PeakEnvelope>& Peaks() const { return peaks; }
  void SetPeaks(std::shared_ptr<const PeakEnvelope> envelope) { peaks = std::move(envelope); }

  BackendData* GetBackendData() const { return backendData.get(); }
  void SetBackendData(std::unique_ptr<BackendData> data) { backendData = std::move(data); }

 private:
  std::filesystem::path file;
  AudioFormat format;
  std::shared_ptr<const PeakEnvelope> peaks;
  std::unique_ptr<BackendData> backendData;
};

}  // namespace Engine
