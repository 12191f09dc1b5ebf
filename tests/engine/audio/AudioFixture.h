#pragma once
// A headless engine with an AudioSystem (the null backend unless a test starts another), and
// helpers to write beeps into the content folder and to place an AudioSource in a scene.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace AudioTest {

// Sets an environment variable for the lifetime of the guard (SDL reads its drivers there).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> previous;
};

class AudioFixture : public Test::EngineFixture {
 protected:
  AudioFixture() { StartAudio({Engine::AudioOutput::Silent}); }
  ~AudioFixture() override { StopAudio(); }

  // Replaces the fixture's AudioSystem.
  Engine::AudioSystem& StartAudio(Engine::AudioSettings settings) {
    StopAudio();
    audio = std::make_unique<Engine::AudioSystem>(settings);
    runtime->AddSystem(audio.get());
    return *audio;
  }
  void StopAudio() {
    if (audio) runtime->RemoveSystem(audio.get());
    audio.reset();
  }

  void WriteBeep(const std::string& relative, const Beep& beep = {}) { AudioTest::WriteBeep(content.Path() / relative, beep); }
  Engine::AudioClip& Clip(const std::string& relative) { return *assets->Assets().Load<Engine::AudioClip>(relative); }

  // /Speaker with an AudioSource playing audio/beep.wav (a 0.5 s beep); fields are more
  // JSON members, leading comma included.
  Engine::AudioSource& LoadSource(const std::string& fields = R"(, "playOnAwake": false)") {
    WriteBeep("audio/beep.wav");
    LoadScene(R"({"scene": "S", "objects": [{"name": "Speaker", "components": [
      {"type": "Engine.AudioSource", "clip": "audio/beep.wav")" + fields + "}]}]}");
    Engine::AudioSource* source = FindComponent<Engine::AudioSource>("/Speaker");
    if (!source) throw std::runtime_error("no AudioSource on /Speaker");
    return *source;
  }

  std::unique_ptr<Engine::AudioSystem> audio;
};

}  // namespace AudioTest
