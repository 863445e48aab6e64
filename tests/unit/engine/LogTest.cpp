/*
 * Writes one message at each of three levels to a log file in a temporary directory, then reads
 * the file back and checks the layout and text of its lines.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The file's stamps carry milliseconds, so the log shows how long a load took.
TEST(Log, FileLinesAreStampedToTheMillisecondWithTheirLevel) {
    TempDir dir;
    const std::string file = dir.File("game.log");
    // The console setting is shared by the whole process, so it is turned back on before any check
    // can end the test early.
    Log::SetConsole(false);
    Log::SetFile(file);
    Log::Info("Level art ready");
    Log::Warning("Image not found");
    Log::Error("Store damaged");
    Log::SetFile("");
    Log::SetConsole(true);
    const std::vector<std::string> lines = Lines(file);
    // Stops the test on a wrong count, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (info|warning|error) .+$)");
    // The pattern must match the whole line: date, time with three digits of milliseconds, Z,
    // level and then some text.
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_NE(lines[0].find(" info Level art ready"), std::string::npos);
    EXPECT_NE(lines[1].find(" warning Image not found"), std::string::npos);
    EXPECT_NE(lines[2].find(" error Store damaged"), std::string::npos);
}

}  // namespace
