// Soak: the whole game headless on the stepped clock, the autoplay bot playing the first
// planet's levels back to back (through the main menu each time) for 30 minutes of game time.
// Reports the growth of resident memory after a warm-up (goal: at most 1 MB) and the slowest
// frames of work (goal: none over 16.7 ms). ORBIT_SOAK_MINUTES shortens or lengthens it.
//   bench_soak [--minutes M] [--backend-url URL]
// With --backend-url the backend runs in its own process (orbit-raid-backend serve), so the
// figures are the game's alone, without the in-process local backend's database.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DevShortcut.h"
#include "app/GameApp.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Mappings and threads of the process: memory outside the heap shows here.
std::string MapsAndThreads() {
    std::ifstream maps("/proc/self/maps");
    long mappings = 0;
    for (std::string line; std::getline(maps, line);) ++mappings;
    std::ifstream status("/proc/self/status");
    std::string threads;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0 || line.rfind("RssAnon:", 0) == 0 ||
            line.rfind("RssFile:", 0) == 0)
            threads += " " + line;
    return std::to_string(mappings) + " mappings," + threads;
}

std::string FreshDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orbit-soak-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return made ? made : tmpl;
}
}  // namespace

int main(int argc, char** argv) {
    double minutes = 30.0;
    if (const char* env = std::getenv("ORBIT_SOAK_MINUTES")) minutes = std::atof(env);
    std::string backendUrl;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--backend-url") == 0) backendUrl = argv[i + 1];
    }
    const int levels[] = {1, 2, 3};  // the levels the bot wins on these seeds
    const uint64_t seed = 3;
    constexpr double kStep = 1.0 / 60.0;
    const long totalFrames = static_cast<long>(minutes * 60.0 / kStep);
    const long warmUpFrames = std::min(totalFrames / 10, static_cast<long>(3 * 60 / kStep));

    Log::SetConsole(false);
    const std::string dir = FreshDataDir();
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = seed;
    o.planet = 0;
    o.level = levels[0];
    o.autoplay = true;
    o.backendUrl = backendUrl;
    GameApp app(o);
    if (!app.Init()) {
        std::fprintf(stderr, "soak: the game did not start: %s\n", app.Error().c_str());
        return 2;
    }

    // Constant memory for the figures (a list of every frame would itself grow the process):
    // a histogram of 10 us bins up to 100 ms, touched before the warm-up ends, and the five
    // slowest frames.
    constexpr double kBinMs = 0.01;
    std::vector<long> histogram(10001, 0);
    struct Slow {
        double ms;
        long frame;
    };
    std::vector<Slow> slowest(5, Slow{0.0, -1});
    long over = 0;
    long warmKb = 0;
    int played = 0, completed = 0, next = 1;
    for (long frame = 0; frame < totalFrames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        app.Frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++histogram[std::min(histogram.size() - 1, static_cast<size_t>(ms / kBinMs))];
        over += ms > 16.7 ? 1 : 0;
        if (ms > slowest.back().ms) {
            slowest.back() = {ms, frame};
            std::sort(slowest.begin(), slowest.end(),
                      [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        }
        if (frame == warmUpFrames) warmKb = ResidentKb();
        // Resident memory along the way: a leak climbs steadily, a cache filling up levels off.
        if (frame > 0 && frame % static_cast<long>(5 * 60 / kStep) == 0)
            std::printf("soak: %3ld min of game time, resident %ld KB, heap in use %zu KB, %s\n",
                        static_cast<long>(frame * kStep / 60), ResidentKb(),
                        mallinfo2().uordblks / 1024, MapsAndThreads().c_str());
        if (auto code = DevShortcut::ExitCode()) {
            ++played;
            completed += *code == 0 ? 1 : 0;
            // Back to the hub, and the next level from there, as a player goes on.
            SceneManager::LoadSceneAsync("Scenes/MainMenu");
            DevShortcut::Install(0, levels[next % 3], true, seed + static_cast<uint64_t>(next));
            ++next;
        }
    }
    const long endKb = ResidentKb();

    auto at = [&](double q) {
        const long want = static_cast<long>(q * static_cast<double>(totalFrames));
        long seen = 0;
        for (size_t i = 0; i < histogram.size(); ++i)
            if ((seen += histogram[i]) > want) return static_cast<double>(i + 1) * kBinMs;
        return static_cast<double>(histogram.size()) * kBinMs;
    };
    std::printf("soak: %.1f minutes of game time, %ld frames, %d levels played, %d completed\n",
                minutes, totalFrames, played, completed);
    std::printf(
        "soak: resident memory %ld KB after warm-up (%ld frames), %ld KB at the end: "
        "growth %+ld KB (goal <= 1024)\n",
        warmKb, warmUpFrames, endKb, endKb - warmKb);
    std::printf(
        "soak: frame work ms (to 0.01): median %.2f, p99 %.2f, p99.9 %.2f, slowest %.3f; %ld "
        "frames over 16.7 ms (goal 0)\n",
        at(0.5), at(0.99), at(0.999), slowest.front().ms, over);
    std::printf("soak: the five slowest frames (ms, frame):");
    for (const Slow& slow : slowest) std::printf(" %.2f@%ld", slow.ms, slow.frame);
    std::printf("\n");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
