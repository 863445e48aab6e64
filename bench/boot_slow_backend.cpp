// The boot against a backend that answers every request after 2 s: no frame may wait on the
// network. Runs the real game headless and reports the slowest frame (target <= 5 ms) and the
// number of frames until the first screen after the boot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/GameApp.h"
#include "backend/LocalBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {
// The benchmark's own time covers the whole pass, backend start and stop included, so the result
// to read is in the counters and the label.
void BM_BootWithSlowBackend(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "orbit-bench-slow").string();
    for (auto _ : state) {
        // The folder name is fixed, so whatever an earlier run left there must go first, or this
        // boot would not start from empty data.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        LocalBackend backend;
        BackendOptions bo;
        bo.dbPath = dir + "/backend-bench.db";
        bo.delaySeconds = 2.0;
        if (!backend.Start(bo)) {
            state.SkipWithError("backend did not start");
            return;
        }
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.backendUrl = backend.BaseUrl();
        Log::SetConsole(false);
        Log::Capture log;
        std::string slowLines, slowFrames;
        double slowest = 0.0;
        long frames = 0, slowestAt = 0;
        {
            // The inner block destroys the game before the backend stops and before the data
            // folder is removed.
            GameApp app(o);
            if (!app.Init()) {
                state.SkipWithError(app.Error().c_str());
                return;
            }
            // Until the hero choice shows (or 20 s of wall time): every frame is timed.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (;;) {
                // Looked up anew before each frame, as the tab may not exist yet. Being found is
                // not enough: it must also be active.
                Object* choice = SceneManager::Find("Canvas/ChooseYourHeroTab");
                if ((choice && choice->ActiveInHierarchy()) ||
                    std::chrono::steady_clock::now() > deadline)
                    break;
                // Taken before the clock starts, so that the lines logged during this frame can be
                // told from older ones at no cost to its time.
                const size_t before = log.Lines().size();
                auto t0 = std::chrono::steady_clock::now();
                app.Frame();
                auto dt =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                // Each new slowest frame replaces the log lines kept for the previous one; on a
                // tie the earlier frame stays.
                if (dt > slowest) {
                    slowest = dt;
                    slowestAt = frames;
                    auto lines = log.Lines();
                    slowLines.clear();
                    for (size_t i = before; i < lines.size(); ++i)
                        slowLines += lines[i].substr(0, 60) + " | ";
                }
                // The cast drops the fraction: frame 12 at 7.9 ms is listed as "12(7ms)".
                if (dt > 5.0)
                    slowFrames += std::to_string(frames) + "(" +
                                  std::to_string(static_cast<int>(dt)) + "ms) ";
                // Counted last, so the frame numbers above start at 0.
                ++frames;
            }
        }
        Log::SetConsole(true);
        backend.Stop();
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["frames_to_hero_choice"] = static_cast<double>(frames);
        state.SetLabel("slowest is frame " + std::to_string(slowestAt) + ": " + slowLines +
                       " over 5 ms: " + slowFrames);
    }
    std::filesystem::remove_all(dir);
}
// One pass only, since each pass would overwrite the counters and label of the one before.
BENCHMARK(BM_BootWithSlowBackend)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
