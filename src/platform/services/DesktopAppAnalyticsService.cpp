/*
 * Writes analytics events as JSON lines and tests on worker threads whether the log can be
 * written. LogEvent builds its line first and takes the mutex only to append, while
 * CheckDependencies takes it to add a worker. Results travel back through MainThread::Post.
 */
#include "platform/services/DesktopAppAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/store/DataFolder.h"

namespace {
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

bool AppendLine(const std::string& path, const std::string& line) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    bool ok =
        std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    // The file is closed even after a failed write, and the close counts towards success because
    // buffered text may only reach the file then.
    return std::fclose(f) == 0 && ok;
}
}  // namespace

DesktopAppAnalyticsService::DesktopAppAnalyticsService(std::string path)
    : path_(path.empty() ? DataFolder::File("app_analytics.jsonl") : std::move(path)) {}

// A std::thread destroyed while still joinable would terminate the process.
DesktopAppAnalyticsService::~DesktopAppAnalyticsService() {
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void DesktopAppAnalyticsService::CheckDependencies(
    std::function<void(bool available, std::string status)> done) {
    // The check touches the file system, so it runs off the main thread; only the posted
    // continuation touches game state.
    std::lock_guard lock(mutex_);
    // The worker gets its own copies of the path and callback, so it never reads this object.
    // Opening for append creates a missing file but leaves existing lines alone.
    workers_.emplace_back([path = path_, done = std::move(done)] {
        std::FILE* f = std::fopen(path.c_str(), "a");
        bool ok = f != nullptr;
        if (f) std::fclose(f);
        std::string status = ok ? "Available" : "Unavailable: cannot write " + path;
        MainThread::Post([done, ok, status] { done(ok, status); });
    });
}

void DesktopAppAnalyticsService::LogEvent(const std::string& name,
                                          const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcStamp();
    line["name"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) line["parameters"][k] = v;
    std::lock_guard lock(mutex_);
    // The replace handler swaps invalid UTF-8 for a substitute character; by default dump would
    // throw on it.
    if (AppendLine(path_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        return;
    // Later events still try to append; only the warning is held back.
    if (!reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        Log::Warning("App analytics: cannot append to " + path_ + "; events are dropped");
    }
}
