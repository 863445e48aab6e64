/*
 * Stands in for an attribution service by logging each call and making up the conversion result
 * itself. Start records the app, the key's validity and the listener; StartTracking needs that
 * state and answers through Deliver, which posts to the main thread. The listener sits in a shared
 * slot that posted callbacks look up only when they run.
 */
#include "platform/services/DesktopAttributionService.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/services/AttributionListener.h"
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
}  // namespace

DesktopAttributionService::DesktopAttributionService(std::string path) : path_(std::move(path)) {}

bool DesktopAttributionService::IsValidDevKey(const std::string& key) {
    if (key.size() != 22) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

const std::string& DesktopAttributionService::Path() {
    if (path_.empty()) path_ = DataFolder::File("attribution.jsonl");
    return path_;
}

void DesktopAttributionService::Write(const nlohmann::ordered_json& line) {
    std::FILE* f = std::fopen(Path().c_str(), "a");
    if (!f) return;  // our own log: a lost line never matters to the game
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// The posted call holds only a weak reference to the slot. If the service is gone the lock fails,
// and if the listener was removed the slot holds null; either way the call is dropped. A listener
// replaced meanwhile means the new one is called.
void DesktopAttributionService::Deliver(std::function<void(AttributionListener&)> call) {
    std::weak_ptr<AttributionListener*> slot = listener_;
    MainThread::Post([slot, call = std::move(call)] {
        if (auto s = slot.lock(); s && *s) call(**s);
    });
}

void DesktopAttributionService::Start(const std::string& devKey, const std::string& appId,
                                      AttributionListener* listener) {
    // This must run before the first Write below, which creates the file. A repeated Start keeps
    // the first answer, since by then the log exists.
    if (!started_) firstLaunch_ = !std::filesystem::exists(Path());
    started_ = true;
    appId_ = appId;
    keyValid_ = IsValidDevKey(devKey);
    *listener_ = listener;
    // Only whether a usable key was given is recorded, never the key.
    Write({{"time", UtcStamp()},
           {"kind", "start"},
           {"app_id", appId},
           {"dev_key", keyValid_ ? "valid" : "missing or malformed"}});
}

void DesktopAttributionService::RemoveListener(AttributionListener* listener) {
    // Another listener may have been set since, and it must not be cut off by the old one leaving.
    if (*listener_ == listener) *listener_ = nullptr;
}

void DesktopAttributionService::StartTracking() {
    if (!started_) {
        ::Log::Warning("Attribution: StartTracking before Start; ignored");
        return;
    }
    Write({{"time", UtcStamp()}, {"kind", "tracking"}, {"app_id", appId_}});
    // A bad key still gets an answer, so the listener is not left waiting.
    if (!keyValid_) {
        Deliver([](AttributionListener& l) { l.onConversionDataFail("invalid developer key"); });
        return;
    }
    // On a first launch the text is {"install_type":"organic","first_launch":true}, which
    // JsonToMap turns into two strings.
    nlohmann::ordered_json data{{"install_type", "organic"}, {"first_launch", firstLaunch_}};
    std::string text = data.dump();
    Deliver([text](AttributionListener& l) { l.onConversionDataSuccess(text); });
}

void DesktopAttributionService::Log(const std::string& tag, const std::string& message) {
    Write({{"time", UtcStamp()}, {"kind", "log"}, {"tag", tag}, {"message", message}});
}
