// The game as a player gets it: this build laid out under a scratch prefix by `cmake --install`
// (what the package holds under /usr), started from outside the source tree with no data
// folder named, plays from its own installed data to the hub; the backend program serves on its
// own; --help, the README's command-line table and the man page name the same options.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "integration/backend/BackendTest.h"
#include "integration/backend/ChildProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Runs a program to its end in `folder` (the test's own working folder is put back).
struct Ran {
    int code = -1;
    std::string out;
};
Ran RunIn(const std::string& folder, const std::vector<std::string>& argv, double seconds = 120) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    ChildProcess child(argv);
    fs::current_path(before);
    Ran r;
    r.code = child.Wait(seconds);
    r.out = child.Output();
    return r;
}

// The long option names in a text: "--data-root", "--planet", ...
std::set<std::string> OptionNames(const std::string& text) {
    std::set<std::string> names;
    static const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    names.erase("--help");
    return names;
}

// Each option's first column: of --help's option lines, of the README's command-line table, of
// the man page's option headings (.TP followed by the option line).
std::set<std::string> HelpOptions(const std::string& help) {
    std::string firstColumns;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        static const std::regex entry(R"(^\s+(-\S+))");
        std::smatch m;
        if (std::regex_search(line, m, entry)) firstColumns += m[1].str() + "\n";
    }
    return OptionNames(firstColumns);
}

std::set<std::string> ReadmeOptions(const std::string& readme) {
    const size_t from = readme.find("\n## Command line\n");
    const size_t to = readme.find("\n#", from + 1);
    std::istringstream in(readme.substr(from, to - from));
    std::string firstColumns;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("| `-", 0) == 0) firstColumns += line.substr(0, line.find(" | ")) + "\n";
    return OptionNames(firstColumns);
}

std::set<std::string> ManOptions(const std::string& man) {
    const size_t from = man.find(".SH OPTIONS");
    const size_t to = man.find(".SH ", from + 1);
    std::istringstream in(man.substr(from, to - from));
    std::string headings;
    bool heading = false;
    for (std::string line; std::getline(in, line);) {
        if (heading) headings += line + "\n";
        heading = line == ".TP";
    }
    return OptionNames(std::regex_replace(headings, std::regex(R"(\\-)"), "-"));
}

std::string Gunzip(const std::string& path) {
    ChildProcess gzip({"/bin/sh", "-c", "exec gzip -dc \"$0\"", path});
    return gzip.Wait(30) == 0 ? gzip.Output() : std::string();
}

class InstallTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = new TempDir;
        installed_ = RunIn(prefix_->Path(), {ORBIT_CMAKE_COMMAND, "--install", ORBIT_BUILD_DIR,
                                             "--strip", "--prefix", prefix_->Path()});
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(installed_.code, 0) << installed_.out;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("ORBIT_DATA_ROOT");
    }
    static std::string Installed(const std::string& relative) { return prefix_->File(relative); }

    static TempDir* prefix_;
    static Ran installed_;
};
TempDir* InstallTest::prefix_ = nullptr;
Ran InstallTest::installed_;
}  // namespace

TEST_F(InstallTest, TheLayoutHasTheProgramsTheDataAndWhatTheDesktopLists) {
    std::set<std::string> programs;
    for (const auto& entry : fs::directory_iterator(Installed("bin")))
        programs.insert(entry.path().filename().string());
    EXPECT_EQ(programs,
              (std::set<std::string>{"orbit-raid", "orbit-raid-backend", "orbit-raid-tools"}));
    EXPECT_TRUE(fs::is_regular_file(Installed("share/orbit-raid/planets.json")));
    EXPECT_TRUE(fs::is_directory(Installed("share/orbit-raid/levels")));
    EXPECT_TRUE(fs::is_directory(Installed("share/orbit-raid/kit")));

    const std::string desktop = Read(Installed("share/applications/orbit-raid.desktop"));
    EXPECT_NE(desktop.find("\nExec=orbit-raid\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=orbit-raid\n"), std::string::npos) << desktop;
    EXPECT_TRUE(fs::is_regular_file(Installed("share/icons/hicolor/scalable/apps/orbit-raid.svg")));

    // Each PNG is drawn at its size, clear in the rounded corners and solid in the middle.
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        SDL_Surface* loaded =
            IMG_Load(Installed("share/icons/hicolor/" + dir + "/apps/orbit-raid.png").c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
        auto alpha = [&](int x, int y) {
            return static_cast<const Uint8*>(icon->pixels)[y * icon->pitch + x * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(size - 1, size - 1), 0);
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        SDL_FreeSurface(icon);
    }
    IMG_Quit();

    const std::string man = Gunzip(Installed("share/man/man6/orbit-raid.6.gz"));
    EXPECT_EQ(man.rfind(".TH ORBIT-RAID 6", 0), 0u) << man.substr(0, 200);
    EXPECT_EQ(man.find('@'), std::string::npos) << "a placeholder left in the man page";
}

TEST_F(InstallTest, TheInstalledGamePlaysFromItsOwnDataToTheHub) {
    TempDir work;  // the working folder: nowhere near the source tree or the build
    const std::string saves = work.File("saves");
    // A player whose training is done, set with the installed tools.
    const Ran set = RunIn(work.Path(), {Installed("bin/orbit-raid-tools"), "prefs", "--data-dir",
                                        saves, "set", "completedTutorial", "int", "1"});
    ASSERT_EQ(set.code, 0) << set.out;

    const Ran game = RunIn(work.Path(), {Installed("bin/orbit-raid"), "--headless", "--data-dir",
                                         saves, "--autoplay", "--frames", "20000"});
    EXPECT_EQ(game.code, 0) << game.out;
    EXPECT_NE(game.out.find("Authored data from " + Installed("share/orbit-raid") + "\n"),
              std::string::npos)
        << game.out;
    EXPECT_NE(game.out.find("Scene loaded: Scenes/MainMenu"), std::string::npos) << game.out;
    EXPECT_NE(game.out.find("autoplay: the hub is open"), std::string::npos) << game.out;

    // A folder named that is not there: one line naming it, and the start fails.
    const Ran named = RunIn(work.Path(), {Installed("bin/orbit-raid"), "--headless", "--data-dir",
                                          saves, "--frames", "1", "--data-root", work.File("no")});
    EXPECT_EQ(named.code, 2) << named.out;
    EXPECT_NE(named.out.find("No readable data folder: tried " + work.File("no") + " "),
              std::string::npos)
        << named.out;
    // Installed data gone: the build tree's data is next.
    fs::rename(Installed("share/orbit-raid"), work.File("moved"));
    const Ran fallback = RunIn(work.Path(), {Installed("bin/orbit-raid"), "--headless",
                                             "--data-dir", saves, "--frames", "1"});
    fs::rename(work.File("moved"), Installed("share/orbit-raid"));
    EXPECT_EQ(fallback.code, 0) << fallback.out;
    EXPECT_NE(fallback.out.find("Authored data from " + std::string(ORBIT_SOURCE_DIR) + "/data\n"),
              std::string::npos)
        << fallback.out;
}

TEST_F(InstallTest, TheInstalledBackendServesOnItsOwn) {
    TempDir work;
    const fs::path before = fs::current_path();
    fs::current_path(work.Path());
    ChildProcess serve({Installed("bin/orbit-raid-backend"), "serve", "--port", "0", "--db",
                        work.File("backend.db")});
    fs::current_path(before);
    ASSERT_TRUE(serve.Started());
    const std::string line = serve.WaitForLine("listening on http://127.0.0.1:", 30);
    ASSERT_FALSE(line.empty()) << serve.Output();
    const std::string base = line.substr(line.find("http://"));

    CurlHttpClient http;
    const Fetched country = Fetch(http, Get(base + "/geo/country"));
    EXPECT_EQ(country.response.result, HttpResponse::Result::Success);
    const std::string body = Envelope("installed-device", "start_level").dump();
    EXPECT_EQ(Fetch(http, PostJson(base + "/api/analytics/event", body)).response.result,
              HttpResponse::Result::Success);
    serve.Signal(SIGTERM);
    EXPECT_EQ(serve.Wait(30), 0) << serve.Output();

    const Ran events = RunIn(work.Path(), {Installed("bin/orbit-raid-backend"), "events", "--db",
                                           work.File("backend.db")});
    EXPECT_EQ(events.code, 0) << events.out;
    EXPECT_EQ(events.out, body + "\n");
}

TEST_F(InstallTest, HelpTheReadmeAndTheManPageNameTheSameOptions) {
    TempDir work;
    const Ran help = RunIn(work.Path(), {Installed("bin/orbit-raid"), "--help"});
    ASSERT_EQ(help.code, 0) << help.out;
    const std::set<std::string> fromHelp = HelpOptions(help.out);
    ASSERT_GT(fromHelp.size(), 10u) << help.out;
    EXPECT_EQ(ReadmeOptions(Read(std::string(ORBIT_SOURCE_DIR) + "/README.md")), fromHelp)
        << "README.md's command-line table and --help differ";
    EXPECT_EQ(ManOptions(Gunzip(Installed("share/man/man6/orbit-raid.6.gz"))), fromHelp)
        << "packaging/orbit-raid.6 and --help differ";
}
