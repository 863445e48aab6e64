// Which authored data folder a run plays from: a folder somebody named, else the installed data
// beside the program, else the source tree's; one error line naming what was tried otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/DataRoot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// ORBIT_DATA_ROOT as a case wants it, put back afterwards.
class EnvironmentSet {
  public:
    explicit EnvironmentSet(const std::optional<std::string>& value) {
        if (const char* was = std::getenv(DataRoot::kEnvironment)) before_ = was;
        if (value)
            setenv(DataRoot::kEnvironment, value->c_str(), 1);
        else
            unsetenv(DataRoot::kEnvironment);
    }
    ~EnvironmentSet() {
        if (before_)
            setenv(DataRoot::kEnvironment, before_->c_str(), 1);
        else
            unsetenv(DataRoot::kEnvironment);
    }

  private:
    std::optional<std::string> before_;
};
}  // namespace

TEST(DataRootChoiceTest, NamedFolderThenInstalledDataThenTheSourceTree) {
    TempDir dir;
    // An unpacked package: <root>/usr/bin/orbit-raid beside <root>/usr/share/orbit-raid.
    const std::string program = dir.File("usr/bin/orbit-raid");
    const std::string installed = dir.File("usr/share/orbit-raid");
    const std::string source = dir.File("src/data");
    const std::string named = dir.File("mine");
    const std::string nowhere = dir.File("nowhere");
    for (const std::string& d : {installed, source, named}) fs::create_directories(d);
    fs::create_directories(dir.File("usr/bin"));

    struct Case {
        const char* what;
        std::string option, setting;
        std::optional<std::string> env;
        std::string builtIn;
        bool withInstalled;
        std::string want;
    };
    const Case cases[] = {
        {"option first", named, source, installed, source, true, named},
        {"environment over the setting", "", source, named, source, true, named},
        {"the setting", "", named, std::nullopt, source, true, named},
        {"an empty environment counts as unset", "", "", "", source, true, installed},
        {"installed before the source tree", "", "", std::nullopt, source, true, installed},
        {"the source tree when nothing is installed", "", "", std::nullopt, source, false, source},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withInstalled)
            fs::create_directories(installed);
        else
            fs::remove_all(installed);
        EnvironmentSet env(c.env);
        const DataRoot::Choice got = DataRoot::Find(c.option, c.setting, program, c.builtIn);
        EXPECT_EQ(got.error, "");
        EXPECT_EQ(got.path, c.want);
    }
}

TEST(DataRootChoiceTest, AMissingFolderIsOneLineNamingTheFoldersTried) {
    TempDir dir;
    EnvironmentSet env(std::nullopt);
    const std::string program = dir.File("opt/game/bin/orbit-raid");
    const std::string source = dir.File("data");
    fs::create_directories(source);

    // A named folder that is not there is an error, even with good data elsewhere.
    const DataRoot::Choice named = DataRoot::Find(dir.File("typo"), "", program, source);
    EXPECT_NE(named.error.find(dir.File("typo")), std::string::npos) << named.error;
    EXPECT_EQ(named.error.find(source), std::string::npos) << named.error;
    // A file is no folder.
    fs::create_directories(dir.File("opt/game/share"));
    {
        std::FILE* f = std::fopen(dir.File("opt/game/share/orbit-raid").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    const DataRoot::Choice none = DataRoot::Find("", "", program, dir.File("gone"));
    EXPECT_EQ(none.error.find('\n'), std::string::npos);
    EXPECT_NE(none.error.find(dir.File("opt/game/share/orbit-raid")), std::string::npos)
        << none.error;
    EXPECT_NE(none.error.find(dir.File("gone")), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--data-root"), std::string::npos) << none.error;
}
