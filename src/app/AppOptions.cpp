/*
 * Turns the command line into an AppOptions value with CLI11. Options are bound to the fields of a
 * local AppOptions, so parsing fills it directly and an option not given keeps its default. Checks
 * that a single option cannot express, namely the window size and the pairing of planet and level,
 * follow the parse. The caller gets either the options with exit code 0, or nullopt with the code
 * the process should end with.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App app{"Orbit Raid: a run-and-gun platformer on a chain of planets"};
    app.add_flag("--headless", o.headless, "Run with no window");
    app.add_option("--data-dir", o.dataDir,
                   "Folder for saves and logs (default $XDG_DATA_HOME/orbit-raid)");
    app.add_option("--data-root", o.dataRoot,
                   "Folder of the authored data (default: ORBIT_DATA_ROOT, the config's "
                   "data_root, ../share/orbit-raid beside the program, the source tree's data/)");
    // The check refuses negative counts, so the default of -1, meaning no limit, can be had only
    // by leaving the option out. Zero is accepted.
    app.add_option("--frames", o.frames, "Run N frames, then quit cleanly (saving)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_option("--fixed-step", o.fixedStep, "Step the clock by S seconds per frame")
        ->check(CLI::PositiveNumber);
    app.add_flag("--realtime", o.realtime, "Pace a headless run to the wall clock");
    app.add_option("--screenshot", o.screenshotDir, "Write off-screen frames as PNG into DIR");
    // Zero has to be refused: the frame loop takes the frame count modulo this value.
    app.add_option("--screenshot-every", o.screenshotEvery, "With --screenshot: one frame in N")
        ->check(CLI::PositiveNumber);
    app.add_option("--input-script", o.inputScript, "Drive the game from a script file");
    app.add_option("--record", o.record,
                   "Write what the player does, with frame timing and seed, as an input script");
    // Read as text first, since one option fills two fields; it must outlive the parse that writes
    // to it.
    std::string window;
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    app.add_option("--backend-url", o.backendUrl,
                   "Backend base address (default: a local backend in-process)");
    app.add_option("--config", o.configFile, "Settings file (JSON object of text values)");
    app.add_option("--planet", o.planet,
                   "Developer shortcut: planet id (from 0) to open after boot");
    app.add_option("--level", o.level,
                   "Developer shortcut: level number (from 1) to open after boot");
    app.add_flag("--autoplay", o.autoplay,
                 "A bot plays the level opened with --planet/--level; with an input script, "
                 "every level and tutorial the script opens; otherwise the first run (hero "
                 "choice and tutorial)");
    app.add_flag("--autoplay-double", o.autoplayDouble,
                 "With --autoplay: double the stage rewards with a rewarded advertisement");
    app.add_option("--ads-ready", o.adsReady,
                   "Advertisements ready: always, never or a fill rate in [0, 1] (seeded)");
    app.add_option("--scene", o.scene,
                   "Developer option: open the scene at PATH (e.g. Scenes/WeaponsEditor) once "
                   "the boot has settled");
    app.add_flag("--huge-pages", o.hugePages,
                 "Grow the heap at start and back it with huge pages (large levels)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help. exit() prints the help or the error and returns the
        // matching code, which is 0 for help.
        exitCode = app.exit(e);
        return std::nullopt;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        // Both numbers must be read and be at least 64: "1280x720" gives 1280 and 720, while
        // "1280" yields one number and "63x64" is too narrow.
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
            std::fprintf(stderr, "--window: expected WxH such as 1280x720, got '%s'\n",
                         window.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    // True when just one of the two is usable. Planet 2 without a level compares true with false
    // and is refused; planet 0 with level 1 passes, as do the defaults of -1 and -1.
    if ((o.planet >= 0) != (o.level >= 1)) {
        std::fprintf(stderr, "--planet and --level go together (planet from 0, level from 1)\n");
        exitCode = 2;
        return std::nullopt;
    }
    // Doubling is something the bot does, so asking for it turns the bot on as well.
    if (o.autoplayDouble) o.autoplay = true;
    exitCode = 0;
    return o;
}
