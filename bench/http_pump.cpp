// Cost of the HTTP pump the frame loop runs every frame: an idle Poll(), a Poll() while
// transfers wait on a slow backend, queueing a small JSON POST, and a loopback round trip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "backend/LocalBackend.h"
#include "platform/engine/Log.h"
#include "platform/http/CurlHttpClient.h"

namespace {

// A backend on a free loopback port with its file in a fresh temp folder.
class BenchBackend {
  public:
    BenchBackend() {
        Log::SetConsole(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "orbit-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        BackendOptions options;
        options.dbPath = dir_ + "/bench.db";
        ok_ = !dir_.empty() && backend.Start(options);
    }
    ~BenchBackend() {
        backend.Stop();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    LocalBackend backend;

  private:
    std::string dir_;
    bool ok_ = false;
};

const std::string kEnvelope =
    R"({"device":{"unique_id":"bench-device","platform":"android","type":"mobile",)"
    R"("model":"Desktop x86_64","os_version":"Linux 6","language":"English","country":"Germany",)"
    R"("device_timezone":"01:00:00","app_version":"0.1.0"},"session":{"unique_id":)"
    R"("0f8fad5b-d9cb-469f-a165-70867728950e","os_version":"Linux 6","language":"English",)"
    R"("country":"Germany","device_timezone":"01:00:00","app_version":"0.1.0"},"event":)"
    R"({"name":"start_level","planet_name":"GREEN_PLANET","level_numer":3,)"
    R"("device_time_utc":"2024-05-06T07:08:09"}})";

HttpRequest Post(const std::string& url) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = kEnvelope;
    r.headers = {{"Content-Type", "application/json"}};
    return r;
}

// The common frame: nothing in flight.
void BM_PollIdle(benchmark::State& state) {
    CurlHttpClient http;
    for (auto _ : state) http.Poll();
}
BENCHMARK(BM_PollIdle);

// Frames while N requests wait for a backend that holds its answers.
void BM_PollWhileWaiting(benchmark::State& state) {
    BenchBackend server;
    if (!server.Ok()) return state.SkipWithError("backend did not start");
    server.backend.SetDelay(3600);
    CurlHttpClient http;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        http.Send(Post(server.backend.BaseUrl() + "/api/analytics/event"), nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.backend.HeldRequests() < n && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::yield();
    }
    if (server.backend.HeldRequests() < n) return state.SkipWithError("requests never arrived");
    for (auto _ : state) http.Poll();
    server.backend.SetDelay(0);
}
BENCHMARK(BM_PollWhileWaiting)->Arg(1)->Arg(8);

// Queueing one analytics-sized POST (Send builds the transfer; Cancel takes it down again so
// the client does not grow).
void BM_SendSmallJsonPostAndCancel(benchmark::State& state) {
    CurlHttpClient http;
    HttpRequest request = Post("http://127.0.0.1:9/api/analytics/event");
    for (auto _ : state) {
        uint64_t id = http.Send(request, nullptr);
        http.Cancel(id);
    }
}
BENCHMARK(BM_SendSmallJsonPostAndCancel);

// Send + poll until answered, against the local backend's "/ping" over loopback.
void BM_PingRoundTrip(benchmark::State& state) {
    BenchBackend server;
    if (!server.Ok()) return state.SkipWithError("backend did not start");
    CurlHttpClient http;
    HttpRequest ping;
    ping.url = server.backend.BaseUrl() + "/ping";
    for (auto _ : state) {
        bool done = false;
        http.Send(ping, [&](const HttpResponse&) { done = true; });
        while (!done) http.Poll();
    }
}
BENCHMARK(BM_PingRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
