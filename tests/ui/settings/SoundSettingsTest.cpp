/*
 * Checks the sound settings along their whole path: a click on a button changes the label, the
 * audio system's volume and the preference file together. The fixture imitates program starts by
 * closing the store and opening it again on the same file, with one audio system living through
 * all of them. Expected values are therefore read in three places, and the file is read through a
 * store of its own.
 */
#include "ui/settings/SoundSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiGameFixture.h"

namespace {

using Engine::AudioGroup;
using Zolta::SoundSettings;

// A player record that shares the file with the sound settings. It is there to show that saving
// the settings leaves other entries alone.
constexpr const char* RecordKey = "playerdata";
const std::string Record =
    R"({"hasSeenIntro":true,"vehicle":2,"unlockedVehicles":[1,2],"coins":57,"lastCompletedLevel":0,"controlType":1})";

// The children key is left out altogether when there are none. The component comes after the Image
// and Button that make the object clickable.
std::string Button(const std::string& name, const std::string& component, const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}, )" +
         component + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The label is a child of the button, which is why the tests look it up as "Music/Label".
std::string Toggle(const std::string& name, const char* group) {
  return Button(name, R"({"type": "Zolta.ButtonSoundToggle", "group": ")" + std::string(group) + R"("})",
                R"({"name": "Label", "components": [{"type": "Engine.Text", "text": "scene"}]})");
}

// The settings panel on a real preference file and the silent audio system; a "start" opens
// the store and applies it, as the program does.
class SoundSettingsTest : public Test::UiGameFixture {
 protected:
  // The base fixture is constructed first, so the runtime already exists when the audio system is
  // added to it.
  SoundSettingsTest() : audio({Engine::AudioOutput::Silent}) { runtime->AddSystem(&audio); }
  // Both systems are members of this class and are destroyed before the base fixture and its
  // runtime. They have to be taken out of the runtime here, or it would be left holding dangling
  // pointers.
  ~SoundSettingsTest() override {
    CloseStore();
    runtime->RemoveSystem(&audio);
  }

  // The old scene goes before the store it was using, and the store is closed before the file is
  // opened again. Apply runs before the canvas is built so that the labels and the audio system
  // start from the stored values.
  void StartProgram() {
    for (Engine::GameObject* root : runtime->AllRoots()) runtime->DestroyImmediate(root);
    CloseStore();
    prefs = std::make_unique<Engine::Prefs>(file);
    runtime->AddSystem(prefs.get());
    SoundSettings::Apply();
    LoadCanvas(Button("Quieter", R"({"type": "Zolta.ButtonVolumeStep", "step": -0.1})") + ", " +
               Button("Louder", R"({"type": "Zolta.ButtonVolumeStep", "step": 0.1})") + ", " +
               R"({"name": "Volume", "components": [{"type": "Engine.Text", "text": "scene"}, {"type": "Zolta.VolumeText"}]})" +
               ", " + Toggle("Music", "Music") + ", " + Toggle("Effects", "Effects"));
  }
  // Does nothing when no store is open, as on the first start. The runtime holds only a raw
  // pointer, so the store is removed from it before being destroyed.
  void CloseStore() {
    if (!prefs) return;
    runtime->RemoveSystem(prefs.get());
    prefs.reset();
  }
  // A failed ASSERT leaves only this helper, not the calling test, so the test goes on with its
  // own expectations after a click that was refused.
  void Click(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(FindComponent<Engine::Button>("/Canvas/" + name)->Click()) << name;
  }
  std::string Label(const std::string& path) { return FindComponent<Engine::Text>("/Canvas/" + path)->text; }
  // Opens the file anew each time, so a value that had only reached the open store's memory would
  // not be found.
  Engine::Prefs OnDisk() const { return Engine::Prefs(file); }

  ::Test::TempDir data;
  // Members are initialised in the order they are declared, so data has to stand above file, which
  // takes its path from it.
  std::filesystem::path file = data.Path() / "prefs.sqlite3";
  Engine::AudioSystem audio;
  std::unique_ptr<Engine::Prefs> prefs;
};

TEST_F(SoundSettingsTest, WithNothingStoredEverythingIsOnAtFullVolume) {
  StartProgram();
  EXPECT_EQ(Label("Volume"), "100%");
  EXPECT_EQ(Label("Music/Label"), "Music: on");
  EXPECT_EQ(Label("Effects/Label"), "Effects: on");
  EXPECT_EQ(audio.MasterVolume(), 1);
  EXPECT_EQ(audio.GroupVolume(AudioGroup::Music), 1);
  EXPECT_EQ(audio.GroupVolume(AudioGroup::Effects), 1);
}

TEST_F(SoundSettingsTest, TheVolumeButtonsStepInTenthsWithinBoundsStoredAndHeardAtOnce) {
  StartProgram();
  struct Case {
    const char* button;
    int clicks;
    const char* label;
    float volume;
  };
  // The cases build on each other: 100% less three steps is 70%, then 80%, and five more stop at
  // 100%. Twelve steps down end at 0%, and the single step up then gives 10%, which shows that
  // clicks beyond the bound are not saved up.
  const Case cases[] = {
      {"Quieter", 3, "70%", 0.7f}, {"Louder", 1, "80%", 0.8f}, {"Louder", 5, "100%", 1.0f},
      {"Quieter", 12, "0%", 0.0f}, {"Louder", 1, "10%", 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.clicks));
    Click(c.button, c.clicks);
    EXPECT_EQ(Label("Volume"), c.label);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), c.volume);
    // The fallback of -1 lies outside the volume range, so a key that was never written fails the
    // check, even in the 0% case.
    EXPECT_FLOAT_EQ(OnDisk().GetFloat(SoundSettings::MasterVolumeKey, -1), c.volume);
  }
}

TEST_F(SoundSettingsTest, EachToggleSwitchesOnlyItsGroupAndSaysHowItStands) {
  StartProgram();
  struct Case {
    const char* toggle;
    AudioGroup group;
    std::string_view key;
    const char* offLabel;
    const char* otherLabel;
  };
  // Each round ends with its group switched on again, so the second one also starts with both
  // groups on.
  for (Case c : {Case{"Music", AudioGroup::Music, SoundSettings::MusicKey, "Music: off", "Effects/Label"},
                 Case{"Effects", AudioGroup::Effects, SoundSettings::EffectsKey, "Effects: off", "Music/Label"}}) {
    SCOPED_TRACE(c.toggle);
    const AudioGroup other = c.group == AudioGroup::Music ? AudioGroup::Effects : AudioGroup::Music;
    Click(c.toggle);
    EXPECT_EQ(Label(std::string(c.toggle) + "/Label"), c.offLabel);
    EXPECT_EQ(audio.GroupVolume(c.group), 0);
    EXPECT_EQ(audio.GroupVolume(other), 1);
    EXPECT_EQ(OnDisk().GetInt(c.key, -1), 0);
    EXPECT_TRUE(Label(c.otherLabel).ends_with(": on"));
    Click(c.toggle);
    EXPECT_TRUE(Label(std::string(c.toggle) + "/Label").ends_with(": on"));
    EXPECT_EQ(audio.GroupVolume(c.group), 1);
    EXPECT_EQ(OnDisk().GetInt(c.key, -1), 1);
  }
}

TEST_F(SoundSettingsTest, TheNextStartReadsTheSettingsBackAndTheRecordIsLeftAsItWas) {
  {
    // The inner scope closes this store before StartProgram opens the same file.
    Engine::Prefs earlier(file);
    earlier.SetString(RecordKey, Record);
    ASSERT_TRUE(earlier.Save());
  }
  StartProgram();
  Click("Quieter", 4);
  Click("Music");
  // The audio system survives the restart and would still hold the clicked values. Setting it back
  // to full means that the 0.6 (four steps down from 1) and the muted music can only have come
  // from the file.
  audio.SetMasterVolume(1);
  audio.SetGroupVolume(AudioGroup::Music, 1);
  StartProgram();
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.6f);
  EXPECT_EQ(audio.GroupVolume(AudioGroup::Music), 0);
  EXPECT_EQ(audio.GroupVolume(AudioGroup::Effects), 1);
  EXPECT_EQ(Label("Volume"), "60%");
  EXPECT_EQ(Label("Music/Label"), "Music: off");
  EXPECT_EQ(OnDisk().GetString(RecordKey), Record);
}

}  // namespace
