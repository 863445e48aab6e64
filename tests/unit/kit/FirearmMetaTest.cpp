/*
 * Checks the small text format that carries extra firearm values. Parse turns the text into a map
 * of strings, ParseInt and ParseColor convert single values, and FirearmDescription combines them
 * by looking up a key and converting its value on request. Text that can't be converted gives no
 * value instead of a guess.
 */
#include "platform/kit/FirearmMeta.h"

#include <gtest/gtest.h>

#include "platform/kit/FirearmDescription.h"

namespace {
using Map = std::map<std::string, std::string>;

// Input text and the complete map expected from it, so a stray extra key fails as well.
struct ParseCase {
    const char* text;
    Map expected;
};

TEST(FirearmMetaTest, ParsesKeyValuePairs) {
    const ParseCase cases[] = {
        {"", {}},
        {"Spread=6", {{"Spread", "6"}}},
        {" Spread = 6 ;LampFire=#FF4020", {{"Spread", "6"}, {"LampFire", "#FF4020"}}},
        {"Spread=6\r\nLampReady=#101010\n", {{"Spread", "6"}, {"LampReady", "#101010"}}},
        {"A=1\nA=2", {{"A", "2"}}},               // the later value wins
        {"Key=", {{"Key", ""}}},                  // an empty value is still a value
        {"junk\n=5\n  \nB=x=y", {{"B", "x=y"}}},  // no '=', no key: skipped; first '=' splits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirearmMeta::Parse(c.text), c.expected);
    }
}

TEST(FirearmMetaTest, ReadsNumbersAndColoursStrictly) {
    EXPECT_EQ(FirearmMeta::ParseInt("6"), 6);
    EXPECT_EQ(FirearmMeta::ParseInt(" -2 "), -2);
    EXPECT_EQ(FirearmMeta::ParseInt("+3"), 3);
    // The whole text must be a number: "6.5" and "6x" are refused and not cut down to 6.
    for (const char* bad : {"", "six", "6.5", "6x", "--1"})
        EXPECT_EQ(FirearmMeta::ParseInt(bad), std::nullopt) << bad;

    auto c = FirearmMeta::ParseColor("#FF8000");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_NEAR(c->g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c->b, 0.0f);
    EXPECT_FLOAT_EQ(c->a, 1.0f);
    // The leading # is optional, lower case is accepted, and a fourth pair of digits sets alpha:
    // hex 80 is 128, so 128 / 255. With six digits alpha is 1.
    auto translucent = FirearmMeta::ParseColor("00ff0080");
    ASSERT_TRUE(translucent);
    EXPECT_FLOAT_EQ(translucent->g, 1.0f);
    EXPECT_NEAR(translucent->a, 128.0f / 255.0f, 1e-6);
    // Six or eight hex digits pass; three or seven don't.
    for (const char* bad : {"", "#FFF", "#GG0000", "#FF00001", "red"})
        EXPECT_EQ(FirearmMeta::ParseColor(bad), std::nullopt) << bad;
}

TEST(FirearmMetaTest, DescriptionAnswersTypedMetaValues) {
    FirearmDescription d;
    d.Meta = "Spread=5\nLampFire=#FF0000\nBroken=abc";
    EXPECT_EQ(d.GetMetaInt("Spread"), 5);
    // A malformed value and an absent key give the same answer, so a caller can't tell them apart
    // here.
    EXPECT_EQ(d.GetMetaInt("Broken"), std::nullopt);
    EXPECT_EQ(d.GetMetaInt("Missing"), std::nullopt);
    EXPECT_EQ(d.GetMetaColor("LampFire"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(d.GetMetaColor("Spread"), std::nullopt);
    // "Broken" still counts: the pairs are kept as text, whether or not they convert.
    EXPECT_EQ(d.MetaValues().size(), 3u);
}
}  // namespace
