#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// What a run of the game was asked to do (command line first, then environment, then the
/// config file, then defaults).
struct AppOptions {
    bool headless = false;
    std::string dataDir;   ///< empty: the platform's data folder
    std::string dataRoot;  ///< authored data/ folder; empty: the built-in one
    int frames = -1;       ///< run this many frames then quit; -1: until closed
    std::optional<uint64_t> seed;
    double fixedStep = -1.0;    ///< stepped clock step; <0: 1/60 headless, wall clock windowed
    bool realtime = false;      ///< pace a headless run to the wall clock
    std::string screenshotDir;  ///< write off-screen frames here
    int screenshotEvery = 60;   ///< with screenshotDir: one PNG every N frames
    std::string inputScript;
    std::string record;  ///< write what the player does as an input script here
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string backendUrl;  ///< empty: start the local backend in-process
    std::string configFile;  ///< empty: <data dir>/config.json when it exists
    int planet = -1;         ///< developer shortcut: open this planet's level after boot
    int level = -1;
    bool autoplay = false;
    bool autoplayDouble = false;  ///< the bot doubles the stage rewards with an advertisement
    std::string adsReady;         ///< "always", "never" or a fill rate; empty: the settings
    std::string scene;            ///< developer option: open this scene once the boot has settled
    bool hugePages =
        false;  ///< grow the heap at start and ask for huge pages (off: as any program)
};

/// Parses the command line. Returns nullopt and an exit code when the run should end at once
/// (help printed, or a bad argument reported).
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode);
