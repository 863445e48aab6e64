// --record from outside, with the real game: a run plays the first level from a script on the
// wall clock and records itself; the recording, replayed headless on a fresh data folder, ends
// in the same place to the last bit: the same play state (the hero's place and speed to 17
// digits, the frame in the level, the coins), the same final picture pixel for pixel, and the
// same player's store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {
const std::string kGame = std::string(ORBIT_BIN_DIR) + "/orbit-raid";
const std::string kTools = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools";

using Outcome = ProgramOutcome;

Outcome RunGame(const std::vector<std::string>& args) {
    return RunProgram(kGame, args);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The "Play state: ..." lines of a run's output, without their log prefix.
std::vector<std::string> PlayStates(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (auto at = l.find("Play state: "); at != std::string::npos)
            lines.push_back(l.substr(at));
    return lines;
}

// Runs right over the level's opening stretch, jumps onto the first step and takes two
// pictures, the last one frame after the other. The stretches are in seconds of game time, so a
// loaded machine (longer frames on the wall clock) plays the same distance, not further.
const char* kPlay =
    "wait-object MainCanvas/StartLevelPanel/Card/StartButton\n"
    "wait-frames 2\n"
    "tap MainCanvas/StartLevelPanel/Card/StartButton\n"
    "axis 1\n"
    "wait-seconds 2\n"
    "press jump\n"
    "wait-frames 2\n"
    "release jump\n"
    "wait-seconds 0.66\n"
    "axis 0.6\n"
    "wait-seconds 0.33\n"
    "screenshot one_frame_before.png\n"
    "wait-frames 1\n"
    "screenshot end.png\n"
    "quit\n";
}  // namespace

TEST(RecordReplayTest, ARecordedRunReplaysToTheSameEndBitForBit) {
    TempDir dir;
    const std::string recording = dir.File("recording.script");
    std::ofstream(dir.File("play.script")) << kPlay;
    // Recorded on the wall clock, paced to it as a windowed run is: every frame's step differs.
    const Outcome recorded =
        RunGame({"--headless", "--realtime", "--planet", "0", "--level", "1", "--data-dir",
                 dir.File("recorded"), "--input-script", dir.File("play.script"), "--record",
                 recording, "--screenshot", dir.File("recorded_shots")});
    ASSERT_EQ(recorded.code, 0) << recorded.out;

    const std::string script = Read(recording);
    EXPECT_EQ(script.rfind("# Orbit Raid recording", 0), 0u) << script.substr(0, 200);
    EXPECT_NE(script.find("--planet 0 --level 1"), std::string::npos);
    EXPECT_NE(script.find("\nseed "), std::string::npos);
    EXPECT_NE(script.find("\nwait-scene Scenes/Level\n"), std::string::npos);
    EXPECT_NE(script.find("\ntap MainCanvas/StartLevelPanel/Card/StartButton\n"),
              std::string::npos);
    EXPECT_NE(script.find("\naxis 0.59999999999999998\n"), std::string::npos);
    EXPECT_NE(script.find("\npress jump\n"), std::string::npos);
    ASSERT_GE(script.size(), 6u);
    EXPECT_EQ(script.substr(script.size() - 6), "\nquit\n");
    // The steps are the wall clock's, not all one value.
    std::istringstream lines(script);
    std::vector<std::string> steps;
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("frame ", 0) == 0 && std::find(steps.begin(), steps.end(), l) == steps.end())
            steps.push_back(l);
    EXPECT_GT(steps.size(), 10u);

    // The replay takes its picture where the recording took the last one: before the quit.
    std::string replay = script.substr(0, script.size() - 5) + "screenshot end.png\nquit\n";
    std::ofstream(dir.File("replay.script")) << replay;
    const Outcome replayed = RunGame(
        {"--headless", "--planet", "0", "--level", "1", "--data-dir", dir.File("replayed"),
         "--input-script", dir.File("replay.script"), "--screenshot", dir.File("replayed_shots")});
    ASSERT_EQ(replayed.code, 0) << replayed.out;

    const auto before = PlayStates(recorded.out), after = PlayStates(replayed.out);
    ASSERT_EQ(before.size(), 1u) << recorded.out;
    ASSERT_EQ(after.size(), 1u) << replayed.out;
    EXPECT_NE(before[0].find("scene Scenes/Level"), std::string::npos) << before[0];
    EXPECT_NE(before[0].find("hero at ("), std::string::npos) << before[0];
    EXPECT_EQ(after[0], before[0]);

    const std::string end = Read(dir.File("recorded_shots/end.png"));
    const std::string earlier = Read(dir.File("recorded_shots/one_frame_before.png"));
    ASSERT_GT(end.size(), 5000u);
    // A replay one frame off would show the other picture.
    EXPECT_NE(earlier, end);
    EXPECT_TRUE(Read(dir.File("replayed_shots/end.png")) == end)
        << "the replay's last picture differs from the recording's";

    // What the play stored, every key of the player's store: the same.
    const Outcome storedBefore =
        RunProgram(kTools, {"prefs", "--data-dir", dir.File("recorded"), "dump"});
    const Outcome storedAfter =
        RunProgram(kTools, {"prefs", "--data-dir", dir.File("replayed"), "dump"});
    ASSERT_EQ(storedBefore.code, 0) << storedBefore.out;
    // The level stores a value drawn from the seeded random source when it opens: equal only
    // when the replay took the recording's seed.
    EXPECT_NE(storedBefore.out.find("RandomDistanceAdjustmentNumberGreen Planet1\tfloat\t"),
              std::string::npos)
        << storedBefore.out;
    EXPECT_EQ(storedAfter.out, storedBefore.out);
}
