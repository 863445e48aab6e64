// The input-script reader on what a recording writes, next to the hand-written commands.
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {
using K = InputCommand::Kind;

// The seed is the largest 64-bit number, which a double cannot hold exactly, so it has to be read
// as an integer and not along with the other numbers.
TEST(InputScriptTest, ARecordingReadsBackWithItsSeedStepsAndRawEvents) {
    const std::string text =
        "# recorded\n"
        "seed 18446744073709551615\n"
        "frame 0.016666666666666666\n"
        "key-down 44\n"
        "key-down 44 1 1\n"
        "key-up 44 1\n"
        "mouse-down 640 -3\n"
        "finger-move 9 0.1875 0.5\n"
        "pad-button 2 0 1\n"
        "pad-axis 2 0 -32768\n"
        "pad-removed 2\n"
        "focus lost\n"
        "wheel 0 -1 1\n"
        "wait-scene Scenes/Level\n"
        "axis -0.5\n"
        "frame 0.0171\n"
        "quit\n";
    std::string error;
    auto script = InputScript::Parse(text, "rec", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Seed(), 18446744073709551615ull);
    EXPECT_TRUE(script->StepsTheClock());
    const auto& c = script->Commands();
    // Seventeen lines give sixteen commands, because the comment line leaves none behind. The
    // indices below count commands, not lines.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].kind, K::Seed);
    EXPECT_EQ(c[1].kind, K::Frame);
    EXPECT_EQ(c[1].number, 1.0 / 60.0);  // the exact double back
    // Raw events share one kind: the event's name is kept in text and its numbers in args.
    // Optional numbers are stored only when written, so this line has three.
    EXPECT_EQ(c[3].kind, K::Event);
    EXPECT_EQ(c[3].text, "key-down");
    EXPECT_EQ(c[3].args, (std::vector<double>{44, 1, 1}));
    EXPECT_EQ(c[5].args, (std::vector<double>{640, -3}));
    EXPECT_EQ(c[6].args, (std::vector<double>{9, 0.1875, 0.5}));
    EXPECT_EQ(c[10].text, "focus");
    // The word after focus is turned into a number, with lost as 0.
    EXPECT_EQ(c[10].args, std::vector<double>{0});
    EXPECT_EQ(c[14].number, 0.0171);

    auto plain = InputScript::Parse("wait-frames 3\naxis 1\n", "plain", error);
    ASSERT_TRUE(plain);
    // Waiting for frames does not count as stepping the clock; this script has no frame line.
    EXPECT_FALSE(plain->StepsTheClock());
    EXPECT_EQ(plain->Seed(), std::nullopt);
}

TEST(InputScriptTest, BadRecordedLinesAreRefusedWithTheirLine) {
    // Each pair holds a script and the whole message, which starts with the script's name and the
    // line number. NaN has its own case because it compares false with both ends of a range, so a
    // check for values outside the range would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"axis 0\nseed 4", "rec:2: 'seed' must come before every other command"},
        {"seed -4", "rec:1: 'seed' needs a whole number >= 0"},
        {"seed 18446744073709551616", "rec:1: 'seed' is beyond 64 bits"},
        {"frame -0.1", "rec:1: 'frame' needs a clock step in seconds, 0 to 3600"},
        {"frame nan", "rec:1: 'frame' needs a clock step in seconds, 0 to 3600"},
        {"key-down", "rec:1: 'key-down' takes 1 to 3 numbers"},
        {"key-down 44 0 0 0", "rec:1: 'key-down' takes 1 to 3 numbers"},
        {"key-down 512", "rec:1: 'key-down': '512' is out of range"},
        {"key-down 4.5", "rec:1: 'key-down': '4.5' is out of range"},
        {"mouse-move 1 x", "rec:1: 'mouse-move' needs numbers, got 'x'"},
        {"pad-axis 0 0 40000", "rec:1: 'pad-axis': '40000' is out of range"},
        {"finger-up 1 inf 0", "rec:1: 'finger-up' needs numbers, got 'inf'"},
        {"focus maybe", "rec:1: 'focus' is 'lost' or 'gained'"},
    };
    for (auto [text, want] : cases) {
        // A fresh string per case, so a message cannot be left over from the one before.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "rec", error)) << text;
        EXPECT_EQ(error, want);
    }
}
}  // namespace
