/*
 * Plays simulated devices against backend processes and condenses the outcome into one report.
 * RunLoad makes one Player and one thread per client, all sharing a deadline, and merges their
 * counters after the joins, so the counters need no lock. Within a Player, Play picks what
 * happens, Event enforces the limits and opens sessions, Send wraps the event in an envelope, and
 * Post does the HTTP call and records latency and errors. Analytics events rotate over the
 * addresses, while the A/B question goes to each address once so that the answers can be compared.
 */
#include "backend/LoadRun.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

namespace {
using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
// The backend has to know this test: it answers 404 for an unknown one, which Post counts as an
// error.
constexpr const char* kAdsTest = "04_2023_ads_lots_or_control";
// Includes the session_start itself, so a full session is that event plus 24 others.
constexpr int kEventsPerSession = 25;
// Play wraps its index with a literal 3, so a change in the number of planets must be made there
// too.
const char* const kPlanets[] = {"GREEN_PLANET", "FROZEN_PLANET", "LAVA_PLANET"};

// Puts a dash before digits 8, 12, 16 and 20, giving the 8-4-4-4-12 layout. The digits come
// straight from the player's generator, with no version bits set.
std::string Uuid(std::mt19937_64& rng) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += hex[rng() % 16];
    }
    return out;
}

// Whole seconds without a zone suffix, which is the form the envelope check expects for
// device_time_utc.
std::string UtcNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

ordered_json Device(const std::string& id) {
    return {{"unique_id", id},        {"platform", "android"},         {"type", "mobile"},
            {"model", "Load x86_64"}, {"os_version", "Linux 6"},       {"language", "English"},
            {"country", "Germany"},   {"device_timezone", "01:00:00"}, {"app_version", "0.1.0"}};
}

// One device's client: its own connection settings, its own latencies.
class Player {
  public:
    // Keeps a reference to the options, so they must outlive the player. Seeding with the index
    // gives each device its own sequence of choices, the same one in every run. With runId "r1",
    // index 3 becomes "r1-device-3".
    Player(const LoadOptions& o, int index, Clock::time_point deadline)
        : options_(o),
          device_(o.runId + "-device-" + std::to_string(index)),
          rng_(index + 1),
          deadline_(deadline) {}

    // The loop condition is only looked at between levels; inside a level Event drops whatever
    // exceeds the quota or the deadline, so the last level may be cut off partway.
    void Play() {
        AskOptions();
        int level = 1;
        size_t planet = 0;
        while (sent_ < options_.events && !TimeUp()) {
            // A level: start, perhaps a death or two with continues, then complete or quit.
            Event({{"name", "start_level"},
                   {"planet_name", kPlanets[planet]},
                   {"level_numer", level}});
            // Zero to two deaths, each followed by a continue about half the time.
            int deaths = static_cast<int>(rng_() % 3);
            for (int d = 0; d < deaths; ++d) {
                Event({{"name", "die_level"},
                       {"planet_name", kPlanets[planet]},
                       {"level_numer", level}});
                if (rng_() % 2)
                    Event({{"name", "restore_health_level"},
                           {"planet_name", kPlanets[planet]},
                           {"level_numer", level}});
            }
            bool won = rng_() % 4 != 0;
            Event({{"name", won ? "complete_level" : "quit_level"},
                   {"planet_name", kPlanets[planet]},
                   {"level_numer", level}});
            if (rng_() % 3 == 0)
                Event({{"name", "ad_impression"},
                       {"ad_type", "INTERSTITIAL"},
                       {"ad_network", "ADMOB"}});
            Event({{"name", "ui_view_screen"}, {"screen_name", "PLANETS"}});
            // The level only advances on a win, so a quit level is played again. Winning level 10
            // makes it 11, which resets it to 1 on the next planet, and the third planet leads
            // back to the first.
            if (won && ++level > 10) {
                level = 1;
                planet = (planet + 1) % 3;
            }
        }
    }

    // Written by the player's own thread and read by RunLoad after the join. sent_ counts
    // attempted events and stored_ those answered 200; requests_ also includes the A/B posts.
    long sent_ = 0, stored_ = 0, errors_ = 0, requests_ = 0;
    bool disagreed_ = false;
    std::vector<double> latenciesMs_;
    std::map<std::string, long> errorKinds_;

  private:
    bool TimeUp() const { return Clock::now() >= deadline_; }

    // Sends one POST to the next process in turn; the answer body, or "" on failure.
    bool Post(const std::string& path, const std::string& body, std::string* answer = nullptr,
              size_t urlIndex = SIZE_MAX) {
        // SIZE_MAX means "next in turn": with two addresses the events go 0, 1, 0, 1. An explicit
        // index leaves the rotation where it was. The modulus needs a non-empty list, which
        // RunLoad checks before making players.
        const std::string& url =
            options_.urls[urlIndex == SIZE_MAX ? next_++ % options_.urls.size() : urlIndex];
        // A new client per request means the measured latency includes connecting.
        httplib::Client client(url);
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        auto start = Clock::now();
        auto res = client.Post(path, body, "application/json");
        // Recorded before the result is examined, so failures and timeouts weigh on the
        // percentiles too.
        latenciesMs_.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++requests_;
        if (!res || res->status != 200) {
            ++errors_;
            ++errorKinds_[res ? "status " + std::to_string(res->status)
                              : "no answer: " + httplib::to_string(res.error())];
            return false;
        }
        if (answer) *answer = res->body;
        return true;
    }

    // These posts do not use up the event quota.
    void AskOptions() {
        const std::string body =
            ordered_json{{"name", kAdsTest}, {"device", Device(device_)}}.dump();
        std::string first;
        for (size_t i = 0; i < options_.urls.size(); ++i) {
            std::string answer;
            if (!Post("/api/ab-test/v2", body, &answer, i)) continue;
            // Parsing without exceptions turns a malformed answer into a discarded value, which is
            // not an object and so yields an empty option.
            auto parsed = nlohmann::json::parse(answer, nullptr, false);
            std::string option = parsed.is_object() && parsed["option_to_show"].is_object()
                                     ? parsed["option_to_show"].value("name", "")
                                     : "";
            // The first non-empty option is the yardstick. Answers "a" then "b" disagree, and so
            // do "a" then an empty one, but an empty answer before "a" does not.
            if (first.empty()) first = option;
            if (option != first) disagreed_ = true;
        }
    }

    void Event(ordered_json event) {
        if (sent_ >= options_.events || TimeUp()) return;
        if (session_.empty() || inSession_ >= kEventsPerSession) {
            session_ = Uuid(rng_);
            inSession_ = 0;
            Send({{"name", "session_start"}});
            // The session_start may have used the last place in the quota: with events = 1 it is
            // the only event sent.
            if (sent_ >= options_.events) return;
        }
        Send(std::move(event));
    }

    void Send(ordered_json event) {
        event["device_time_utc"] = UtcNow();
        ordered_json session = {{"unique_id", session_},         {"os_version", "Linux 6"},
                                {"language", "English"},         {"country", "Germany"},
                                {"device_timezone", "01:00:00"}, {"app_version", "0.1.0"}};
        ordered_json envelope = {
            {"device", Device(device_)}, {"session", session}, {"event", event}};
        // Counted before the outcome is known, so failed posts also use up the quota and a dead
        // backend cannot keep the loop going until the deadline.
        ++sent_;
        ++inSession_;
        if (Post("/api/analytics/event", envelope.dump())) ++stored_;
    }

    const LoadOptions& options_;
    std::string device_;
    std::mt19937_64 rng_;
    Clock::time_point deadline_;
    std::string session_;
    int inSession_ = 0;
    size_t next_ = 0;
};

// Nearest rank on an ascending list. With 5 values, 0.50 gives 0.5 * 4 + 0.5 = 2.5, so index 2,
// the median; 0.99 gives 4.46, so index 4, the largest.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}
}  // namespace

// Rounds times and rates to two decimals, so 1.2345 becomes 1.23. The counts per error kind are
// not part of the output.
std::string LoadReport::Json() const {
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    return ordered_json{
        {"requests", requests},       {"events_stored", eventsStored},
        {"errors", errors},           {"ab_disagreements", abDisagreements},
        {"seconds", round2(seconds)}, {"events_per_second", round2(eventsPerSecond)},
        {"p50_ms", round2(p50Ms)},    {"p99_ms", round2(p99Ms)},
        {"timed_out", timedOut}}
        .dump();
}

LoadReport RunLoad(const LoadOptions& options) {
    LoadReport report;
    // Nothing to play yields a report of zeros.
    if (options.urls.empty() || options.clients <= 0) return report;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options.seconds));
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < options.clients; ++i)
        players.push_back(std::make_unique<Player>(options, i, deadline));
    std::vector<std::thread> threads;
    // The lambdas refer to elements of players, so that vector must be complete before the first
    // thread starts; growing it would move them.
    for (auto& p : players) threads.emplace_back([&p] { p->Play(); });
    for (auto& t : threads) t.join();
    // Can exceed options.seconds, because a request under way at the deadline is allowed to
    // finish.
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> latencies;
    for (const auto& p : players) {
        report.requests += p->requests_;
        report.eventsStored += p->stored_;
        report.errors += p->errors_;
        for (const auto& [kind, n] : p->errorKinds_) report.errorKinds[kind] += n;
        report.abDisagreements += p->disagreed_ ? 1 : 0;
        latencies.insert(latencies.end(), p->latenciesMs_.begin(), p->latenciesMs_.end());
        // A player stops short of its quota only when the deadline has passed.
        if (p->sent_ < options.events) report.timedOut = true;
    }
    std::sort(latencies.begin(), latencies.end());
    report.p50Ms = Percentile(latencies, 0.50);
    report.p99Ms = Percentile(latencies, 0.99);
    report.eventsPerSecond = report.seconds > 0 ? report.eventsStored / report.seconds : 0;
    return report;
}
