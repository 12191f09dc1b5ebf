/*
 * Checks that typed text is collected per frame while text input is on, whether it is injected
 * directly or comes from a script.
 */
#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "engine/input/InputSystem.h"

namespace {

class TextInput : public Test::InputFixture {
 protected:
  void WriteScript(const std::string& json) {
    WriteContent("script.json", json);
    input.Script().Load(content.Path() / "script.json");
  }
};

TEST_F(TextInput, TheFramesTypingKeepsTextAndBackspacesInOrderOnlyWhileTextInputIsOn) {
  input.InjectText("lost");
  Step();
  EXPECT_EQ(input.TypedText(), "");

  input.BeginTextInput();
  input.InjectText("Jö");
  // A Backspace press is kept as "\b" at its place between the texts; the release adds nothing.
  input.InjectKey(Engine::Key::Backspace, true);
  input.InjectKey(Engine::Key::Backspace, false);
  input.InjectText("sé");
  Step();
  EXPECT_EQ(input.TypedText(), "Jö\bsé");
  Step();
  EXPECT_EQ(input.TypedText(), "") << "each frame's typing is its own";

  input.BeginTextInput();
  input.EndTextInput();
  EXPECT_TRUE(input.IsTextInputActive()) << "counted: one Begin is still open";
  input.EndTextInput();
  // This End has no open Begin left to match; text input must simply stay off.
  input.EndTextInput();
  EXPECT_FALSE(input.IsTextInputActive());
  input.InjectText("x");
  input.InjectKey(Engine::Key::Backspace, true);
  Step();
  EXPECT_EQ(input.TypedText(), "");
}

TEST_F(TextInput, AScriptsTextEntryTypesItsUtf8AtItsTime) {
  input.BeginTextInput();
  WriteScript(R"([{"at": 0.5, "text": "Zoë Ñ"}])");
  // 0.5 s is frame 30, so after 29 frames nothing may be typed yet.
  Step(29);
  EXPECT_EQ(input.TypedText(), "");
  Step();
  EXPECT_EQ(input.TypedText(), "Zoë Ñ");
}

}  // namespace
