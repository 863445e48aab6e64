#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
// The heap set-up logs one line when it runs, granted or not; it never runs unless asked.
constexpr const char* kHeapLine = "for huge pages";

struct HugePagesCase {
    const char* name;
    bool commandLine;
    const char* environment;  // ORBIT_HUGE_PAGES, or null for unset
    const char* configFile;   // config.json in the data folder, or null for none
    bool expectSetUp;
};

const HugePagesCase kCases[] = {
    {"off by default", false, nullptr, nullptr, false},
    {"command line", true, nullptr, nullptr, true},
    {"environment", false, "1", nullptr, true},
    {"config file", false, nullptr, R"({"huge_pages": true})", true},
    {"config file says no", false, nullptr, R"({"huge_pages": "false"})", false},
    {"environment wins over the config file", false, "0", R"({"huge_pages": true})", false},
};
}  // namespace

TEST(HugePagesSettingTest, TheHeapSetUpRunsOnlyWhenASettingAsksForIt) {
    for (const HugePagesCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.configFile) std::ofstream(dir.File("config.json")) << c.configFile;
        if (c.environment)
            setenv("ORBIT_HUGE_PAGES", c.environment, 1);
        else
            unsetenv("ORBIT_HUGE_PAGES");
        AppOptions o;
        o.hugePages = c.commandLine;
        Log::Capture log;
        {
            GameRun run(dir.Path(), o);
            ASSERT_TRUE(run.Init());
        }
        unsetenv("ORBIT_HUGE_PAGES");
        EXPECT_EQ(log.Contains(kHeapLine), c.expectSetUp);
    }
}
