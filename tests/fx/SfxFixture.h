#pragma once
// A headless engine with the null audio backend and a sound-effect player of two channels
// (/SFX, channels /SFX/Channel 0 and /SFX/Channel 1) whose effects are one-clip sets named
// after them (audio/<effect>.wav, 0.3 s), plus a long clip (audio/long.wav, 2 s) to keep a
// channel busy.
#include <string>

#include "engine/audio/AudioFixture.h"
#include "fx/SFXPlayer.h"

namespace SfxTest {

class SfxFixture : public AudioTest::AudioFixture {
 protected:
  // The six effects, in the player's field order.
  static constexpr const char* Effects[] = {"click", "collect", "jump", "success", "swoosh", "twinkle"};

  // Writes a set of clips (audio/<clip>.wav each) as assets/audio/<name>.json.
  void WriteSet(const std::string& name, const std::string& clipsJson, float volume = 1) {
    WriteContent("assets/audio/" + name + ".json",
                 R"({"type": "Zolta.AudioClips", "volume": )" + std::to_string(volume) + R"(, "clips": )" + clipsJson + "}");
  }
  void WriteClip(const std::string& name, double seconds = 0.3) { WriteBeep("audio/" + name + ".wav", {.seconds = seconds}); }

  // More objects may follow the player (JSON objects, leading comma included); playerFields
  // are more members of the player (leading comma included).
  void LoadPlayer(const std::string& playerFields = "", const std::string& moreObjects = "") {
    std::string sets;
    for (const char* effect : Effects) {
      WriteClip(effect);
      WriteSet(effect, std::string(R"(["audio/)") + effect + R"(.wav"])");
      sets += std::string(", \"") + effect + "Sound\": \"assets/audio/" + effect + ".json\"";
    }
    WriteClip("long", 2.0);
    LoadScene(R"({"scene": "Sfx", "objects": [
      {"name": "SFX", "components": [{"type": "Zolta.SFXPlayer")" + sets + R"(, "randomSeed": 7,
        "audioSources": ["Channel 0#Engine.AudioSource", "Channel 1#Engine.AudioSource"])" + playerFields + R"(}],
       "children": [
         {"name": "Channel 0", "components": [{"type": "Engine.AudioSource", "playOnAwake": false}]},
         {"name": "Channel 1", "components": [{"type": "Engine.AudioSource", "playOnAwake": false}]}]})" +
               moreObjects + "]}");
  }

  Zolta::SFXPlayer& Player() { return *Zolta::SFXPlayer::Instance; }
  Engine::AudioSource& Channel(int i) { return *FindComponent<Engine::AudioSource>("/SFX/Channel " + std::to_string(i)); }
  // The name of the clip a channel holds while it plays; "" when it is quiet.
  std::string Sounding(int i) {
    Engine::AudioSource& channel = Channel(i);
    return channel.IsPlaying() && channel.Clip() ? channel.Clip()->Name() : "";
  }
};

}  // namespace SfxTest
