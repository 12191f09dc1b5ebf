/*
 * Runs the built program with many command lines and checks its exit status, its one-line JSON
 * summary on standard output, its error text and its log. The cases cover normal sample runs, the
 * ways a run can be stopped, bad options, bad content and a scripted level. Bad option values end
 * with status 1, while a scene, script or content file that cannot be used ends with 2. Temporary
 * folders hold the data of the runs, so no test depends on progress saved by another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using ::Test::RunProgram;

// Checks the whole log and the whole of standard error, so one additional line at start-up fails
// this test.
TEST(ProgramTest, HeadlessSampleRunWritesStartUpLinesAndSummary) {
  ::Test::TempDir dir;
  std::string logFile = (dir.Path() / "run.log").string();
  auto result = RunProgram("--headless --scene StateSample --frames 10 --data-dir " + (dir.Path() / "data").string() +
                           " --log-file " + logFile);
  ASSERT_EQ(result.status, 0) << result.err;
  auto summary = nlohmann::json::parse(result.out);
  EXPECT_EQ(summary["frames"], 10);
  EXPECT_EQ(summary["scene"], "StateSample");
  EXPECT_EQ(summary["state"], "MainMenu");
  // Game time advances by a fixed 1/60 second for each frame, so 10 frames give about 0.167
  // seconds whatever the speed of the machine.
  EXPECT_NEAR(summary["gameSeconds"].get<double>(), 10.0 / 60.0, 0.001);
  EXPECT_FALSE(summary.contains("error"));
  const std::string lines =
      "INFO START: Initialise state machine: MainMenu\n"
      "INFO Change game state to MainMenu\n"
      "INFO END: Initialise state machine: MainMenu\n";
  EXPECT_EQ(::Test::ReadFile(logFile), lines);
  EXPECT_EQ(result.err, lines) << "stderr is not a terminal here: no colours";
}

// The run still plays its frames, so the status of 1 comes from the data folder alone. The message
// has to come before the state machine's first line, and the loss of progress has to be mentioned
// as well.
TEST(ProgramTest, ADataFolderThatCannotKeepProgressIsSaidAtStartUpAndTheRunExitsOne) {
  struct Case {
    const char* name;
    const char* dataDir;  // below the temporary folder, which holds a file "file" and a folder "store"
    const char* why;
  };
  // Three different obstacles: the path itself is a file, its parent is a file, or the folder is
  // fine but its store cannot be opened.
  const Case cases[] = {
      {"a file", "file", "cannot write a file in it: Not a directory"},
      {"below a file", "file/data", "cannot create the folder"},
      {"its store is a folder", "store", "its preference store could not be read"},
  };
  for (const Case& c : cases) {
    ::Test::TempDir dir;
    dir.Write("file", "not a folder");
    // A folder with the name of the store file takes its place, so the store cannot be read as a
    // database.
    std::filesystem::create_directories(dir.Path() / "store" / "prefs.sqlite3");
    std::filesystem::permissions(dir.Path() / "store", std::filesystem::perms::owner_all);  // a data folder of the user's alone
    const std::string dataDir = (dir.Path() / c.dataDir).string();
    auto result = RunProgram("--headless --scene StateSample --frames 10 --data-dir " + dataDir);
    EXPECT_EQ(result.status, 1) << c.name;
    const std::string said = "ERROR Data folder " + dataDir + ": " + c.why;
    const size_t startUp = result.err.find(said);
    // An assertion, since the order check below needs a real position.
    ASSERT_NE(startUp, std::string::npos) << c.name << ":\n" << result.err;
    EXPECT_LT(startUp, result.err.find("Initialise state machine")) << c.name << ": said before the game starts";
    EXPECT_NE(result.err.find("progress will not be saved"), std::string::npos) << c.name;
  }
}

TEST(ProgramTest, SecondsAndExitOnStateStopTheRun) {
  ::Test::TempDir dir;
  std::string data = " --data-dir " + (dir.Path() / "data").string();
  auto timed = RunProgram("--headless --scene StateSample --seconds 2" + data);
  ASSERT_EQ(timed.status, 0) << timed.err;
  // 2 seconds at 60 frames a second are 120 frames.
  EXPECT_EQ(nlohmann::json::parse(timed.out)["frames"], 120);
  auto onState = RunProgram("--headless --scene StateSample --exit-on-state MainMenu" + data);
  ASSERT_EQ(onState.status, 0) << onState.err;
  // MainMenu is the state this scene starts in, so the run stops after its first frame.
  EXPECT_EQ(nlohmann::json::parse(onState.out)["frames"], 1);
}

// Without a line break, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Each case must give the same message twice: as the first line of standard error after "ERROR ",
// and as the "error" field of the summary. The comparisons are exact, so a changed wording has to
// be changed here as well.
TEST(ProgramTest, BadCommandLinesSayWhatIsWrongInOneLineAndInTheSummary) {
  ::Test::TempDir dir;
  dir.Write("typo.json", R"([{"on": "PreGame", "state": "Gamplay"}])");
  // The second number is too large for a double, and the message must quote it as the file wrote
  // it.
  dir.Write("huge.json", R"([{"at": 1, "key": "A"}, {"at": 99999999999999999999e999, "key": "A"}])");
  const std::string content = ZOLTA_SOURCE_CONTENT_DIR;
  // The full list as the messages print it, in that order; a state added to the game has to be
  // added here too.
  const std::string states =
      "StateLess, None, Gameplay, Pause, GameOver, MainMenu, GameWin, SetupWorld, Garage, Mission, Settings, "
      "IntroCutscene, PreGame, Results, LeaderboardNameEntry, Leaderboard";
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // An option that needs a value takes the next word even if it looks like an option, so "--frames
  // --seed 3" complains about "--seed". Words such as nan and inf are refused as seconds although
  // C++ number parsing accepts them. A suggestion appears for a near miss like "--frams" but not
  // for "--colour", and for "--headles=1" the name is judged without its "=1".
  const Case cases[] = {
      {"--frames -1", 1, R"(--frames: expected a whole number, 0 or more, not "-1")"},
      {"--frames 99999999999999999999", 1, R"(--frames: expected a whole number, 0 or more, not "99999999999999999999")"},
      {"--frames --seed 3", 1, R"(--frames: expected a whole number, 0 or more, not "--seed")"},
      {"--seconds soon", 1, R"(--seconds: expected a number of seconds, 0 or more, not "soon")"},
      {"--seconds nan", 1, R"(--seconds: expected a number of seconds, 0 or more, not "nan")"},
      {"--seconds inf", 1, R"(--seconds: expected a number of seconds, 0 or more, not "inf")"},
      {"--seconds -2", 1, R"(--seconds: expected a number of seconds, 0 or more, not "-2")"},
      {"--seed 12x", 1, R"(--seed: expected a whole number, 0 or more, not "12x")"},
      {"--screen 1080x1920", 1, R"(--screen: expected WxH@DPI, e.g. 1080x1920@420, not "1080x1920")"},
      {"--window 1080x", 1, R"(--window: expected WxH in pixels, e.g. 1080x1920, not "1080x")"},
      {"--window 0x1920", 1, R"(--window: expected WxH in pixels, e.g. 1080x1920, not "0x1920")"},
      {"--frams 3", 1, R"(unknown option "--frams" (did you mean "--frames"?))"},
      {"--headles=1", 1, R"(unknown option "--headles" (did you mean "--headless"?))"},
      {"--colour red", 1, R"(unknown option "--colour")"},
      {"level1", 1, R"(unexpected argument "level1")"},
      {"--headless --frames 1 --exit-on-state GameOvr", 1, R"(--exit-on-state: unknown game state "GameOvr" (one of: )" + states + ")"},
      {"--headless --frames 1 --scene Levl1", 2,
       content + R"(/build.json: no scene "Levl1" in the build list (it holds MainMenu (scenes/main_menu.json), )"
                 "Level1 (scenes/level_1.json), Level2 (scenes/level_2.json), Tutorial (scenes/tutorial.json), "
                 "StateSample (scenes/state_sample.json), StripTest (scenes/strip_test.json), "
                 "WorldSample (scenes/world_sample.json), UISample (scenes/ui_sample.json), "
                 "RoadAuthoring (scenes/road_authoring.json), ThumbnailStudio (scenes/thumbnail_studio.json))"},
      {"--headless --frames 1 --scene StateSample --input-script " + (dir.Path() / "typo.json").string(), 2,
       (dir.Path() / "typo.json").string() + R"(: entry [0]: "state": unknown state "Gamplay" (one of: )" + states + ")"},
      {"--headless --frames 1 --scene StateSample --input-script " + (dir.Path() / "huge.json").string(), 2,
       (dir.Path() / "huge.json").string() + R"(: field "[1].at": the number 99999999999999999999e999 is too large)"},
      {"--headless --frames 1 --scene StateSample --input-script " + dir.Path().string(), 2,
       dir.Path().string() + ": is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The content folder is given explicitly because the message about an unknown scene begins
    // with its path.
    auto result = RunProgram(c.arguments + " --content " + content + " --data-dir " + (dir.Path() / "data").string());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(FirstLine(result.err), "ERROR " + c.message);
    // The first line break must also be the last character, so the output is a single line.
    ASSERT_EQ(result.out.find('\n'), result.out.size() - 1) << "not one summary line: " << result.out;
    EXPECT_EQ(nlohmann::json::parse(result.out)["error"], c.message);
  }
}

TEST(ProgramTest, HelpListsTheOptionsAndExitsWithoutASummary) {
  auto result = RunProgram("--help");
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with("Zolta: a lane-driving delivery game")) << result.out;
  EXPECT_NE(result.out.find("--exit-on-state"), std::string::npos);
  // A brace would mean that a JSON summary was printed after the help.
  EXPECT_EQ(result.out.find('{'), std::string::npos) << result.out;
}

TEST(ProgramTest, SceneIsFoundByItsNameOrItsFile) {
  ::Test::TempDir dir;
  const std::filesystem::path file = std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "scenes/state_sample.json";
  // Four spellings of one scene: its name, its path inside the content folder, its absolute path,
  // and its path relative to the test's working folder. The summary gives the scene's name for all
  // of them.
  for (const std::string& scene : {std::string("StateSample"), std::string("scenes/state_sample.json"), file.string(),
                                   std::filesystem::relative(file).string()}) {
    SCOPED_TRACE(scene);
    auto result = RunProgram("--headless --frames 1 --scene " + scene + " --data-dir " + (dir.Path() / "data").string());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["scene"], "StateSample");
  }
}

// Each case builds a small content folder with one mistake in it. The message has to lead to the
// place: the file, then the object's path, the component after "#" and the field.
TEST(ProgramTest, BadContentExitsWithStatusTwoNamingFileObjectAndField) {
  struct Case {
    const char* object;
    const char* message;
    // Cases that leave this out get an empty p.json, which their scenes do not mention.
    const char* prefab = "";  // prefabs/p.json
  };
  // A mistake inside a prefab is reported with the prefab's file, not the scene that places it.
  // The index of twenty nines appears as 1e+20 because it is too large for a 64-bit integer and is
  // read as a floating-point number, then checked against the 32-bit range. In the cycle case
  // p.json holds a child that places p.json again, which would never end if it were followed.
  const Case cases[] = {
      {R"({"name": "Far", "position": [0, 0, 1e999]})",
       R"(scenes/bad.json: field "objects[0].position[2]": the number 1e999 is too large)"},
      {R"({"name": "Holder", "children": [{"name": "Exit", "components": [{"type": "Zolta.ExitDeliveryArea", "index": 99999999999999999999}]}]})",
       R"(scenes/bad.json: /Holder/Exit#Zolta.ExitDeliveryArea: field "index": the number 1e+20 is out of range (-2147483648 to 2147483647))"},
      {R"({"prefab": "prefabs/p.json"})",
       R"(prefabs/p.json: /Nest/Again: prefabs place each other in a cycle: prefabs/p.json -> prefabs/p.json)",
       R"({"name": "Nest", "children": [{"prefab": "prefabs/p.json", "name": "Again"}]})"},
      {R"({"prefab": "prefabs/p.json"})", R"(prefabs/p.json: field "children[0].rotation[1]": the number -1e400 is too large)",
       R"({"name": "Nest", "children": [{"name": "Kid", "rotation": [0, -1e400, 0]}]})"},
      {R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameSate": "MainMenu"}]})",
       R"(scenes/bad.json: /Machine#Zolta.GameStateMachine: unknown field "initialGameSate" (did you mean "initialGameState"?))"},
      {R"({"name": "Holder", "children": [{"name": "Spawner", "components": [{"type": "Zolta.Nothing"}]}]})",
       R"(scenes/bad.json: /Holder/Spawner: unknown component type "Zolta.Nothing")"},
      {R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Sideways"}]})",
       R"(scenes/bad.json: /Machine#Zolta.GameStateMachine: field "initialGameState": unknown value "Sideways")"},
      {R"({"name": "Fx", "components": [{"type": "Zolta.VFXManager", "vfxEntries": [{"type": "Flash", "effectObject": "/Nowhere"}]}]})",
       R"(scenes/bad.json: /Fx#Zolta.VFXManager.vfxEntries[0]: field "effectObject": no object "/Nowhere")"},
  };
  for (const Case& c : cases) {
    ::Test::TempDir content;
    content.Write("project.json", R"({"layers": ["Default"]})");
    // With no --scene on the command line, the run opens the one scene listed here.
    content.Write("build.json", R"({"scenes": ["scenes/bad.json"]})");
    content.Write("scenes/bad.json", std::string(R"({"scene": "Bad", "objects": [)") + c.object + "]}");
    content.Write("prefabs/p.json", c.prefab);
    auto result = RunProgram("--headless --frames 1 --content " + content.Path().string() + " --data-dir " +
                             (content.Path() / "data").string());
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(nlohmann::json::parse(result.out)["error"].get<std::string>().find(c.message), std::string::npos) << result.out;
  }
}

}  // namespace

namespace {

// Plays the level from an input script with --verbose, so that the pickups appear in the log, and
// checks the events in order and the time at which the run ends.
TEST(ProgramTest, StripRunPlaysThroughPickupsAHitAndAGameOverThreeSecondsAfterTimeUp) {
  ::Test::TempDir dir;
  std::string logFile = (dir.Path() / "strip.log").string();
  auto result = RunProgram(std::string("--headless --verbose --scene StripTest --exit-on-state GameOver --input-script ") +
                           ZOLTA_SOURCE_CONTENT_DIR "/scripts/strip_test.json --data-dir " +
                           (dir.Path() / "data").string() + " --log-file " + logFile);
  ASSERT_EQ(result.status, 0) << result.err;
  auto summary = nlohmann::json::parse(result.out);
  EXPECT_EQ(summary["state"], "GameOver");
  EXPECT_EQ(summary["reason"], "TimeUp");
  std::string log = ::Test::ReadFile(logFile);
  std::vector<std::string> expected = {"START GAME", "VERB Coin A picked up", "Player take damage of 1 from Barrier Health: 5",
                                       "VERB Heart picked up", "INFO GAME OVER TimeUp", "Change game state to GameOver"};
  // Each search starts where the previous line was found, so a line that is present but too early
  // counts as missing.
  size_t at = 0;
  for (const std::string& line : expected) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
    at = found;
  }
  // The 20 s timer of the registry, started half a second after PreGame, plus the 3 s wait.
  EXPECT_NEAR(summary["gameSeconds"].get<double>(), 0.5 + 20 + 3, 0.1);
}

// The same scene and script as the test above, without --verbose.
TEST(ProgramTest, PerEventLinesAreLoggedOnlyWithVerbose) {
  ::Test::TempDir dir;
  std::string logFile = (dir.Path() / "strip.log").string();
  auto result = RunProgram(std::string("--headless --scene StripTest --exit-on-state GameOver --input-script ") +
                           ZOLTA_SOURCE_CONTENT_DIR "/scripts/strip_test.json --data-dir " +
                           (dir.Path() / "data").string() + " --log-file " + logFile);
  ASSERT_EQ(result.status, 0) << result.err;
  std::string log = ::Test::ReadFile(logFile);
  // Shows that the run did reach its events, so the missing pickup lines below are due to the log
  // level and not to a run in which nothing happened.
  EXPECT_NE(log.find("Player take damage of 1 from Barrier Health: 5"), std::string::npos);
  EXPECT_EQ(log.find("picked up"), std::string::npos) << log;
  EXPECT_EQ(log.find("VERB "), std::string::npos) << log;
}

}  // namespace
