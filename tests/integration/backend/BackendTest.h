#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "backend/LocalBackend.h"
#include "platform/http/CurlHttpClient.h"
#include "support/TempDir.h"

/// What one request came to, with how often the client was polled on the way.
struct Fetched {
    bool done = false;
    HttpResponse response;
    int polls = 0;
    double seconds = 0;
};

/// Sends and polls until the answer arrives, for at most `limitSeconds` of wall time.
inline Fetched Fetch(HttpClient& http, HttpRequest request, double limitSeconds = 10) {
    Fetched out;
    auto start = std::chrono::steady_clock::now();
    http.Send(std::move(request), [&](const HttpResponse& r) {
        out.done = true;
        out.response = r;
    });
    auto deadline = start + std::chrono::duration<double>(limitSeconds);
    while (!out.done && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        ++out.polls;
        if (!out.done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return out;
}

inline HttpRequest Get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

inline HttpRequest PostJson(const std::string& url, std::string body) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(body);
    r.headers = {{"Content-Type", "application/json"}};
    return r;
}

/// A device object as the game sends it.
inline nlohmann::ordered_json Device(const std::string& id) {
    return {{"unique_id", id},           {"platform", "android"},         {"type", "mobile"},
            {"model", "Desktop x86_64"}, {"os_version", "Linux 6"},       {"language", "English"},
            {"country", "Germany"},      {"device_timezone", "01:00:00"}, {"app_version", "0.1.0"}};
}

/// A complete analytics envelope for one event.
inline nlohmann::ordered_json Envelope(const std::string& deviceId, const std::string& name) {
    nlohmann::ordered_json session = {{"unique_id", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                                      {"os_version", "Linux 6"},
                                      {"language", "English"},
                                      {"country", "Germany"},
                                      {"device_timezone", "01:00:00"},
                                      {"app_version", "0.1.0"}};
    nlohmann::ordered_json event = {{"name", name},
                                    {"planet_name", "GREEN_PLANET"},
                                    {"level_numer", 3},
                                    {"device_time_utc", "2024-05-06T07:08:09"}};
    return {{"device", Device(deviceId)}, {"session", session}, {"event", event}};
}

/// A running LocalBackend on a free loopback port with its own SQLite file, and a real client.
class BackendTest : public testing::Test {
  protected:
    void SetUp() override {
        options.dbPath = dir.File("backend.db");
        Configure(options);
        ASSERT_TRUE(backend.Start(options));
    }
    /// Override to change the options before the backend starts.
    virtual void Configure(BackendOptions&) {}

    std::string Url(const std::string& path) const { return backend.BaseUrl() + path; }

    TempDir dir;
    BackendOptions options;
    LocalBackend backend;
    CurlHttpClient http;
};
