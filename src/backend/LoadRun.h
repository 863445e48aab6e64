#pragma once
#include <map>
#include <string>
#include <vector>

/// How a load run plays devices against one or more backend processes.
struct LoadOptions {
    /// Base addresses ("http://127.0.0.1:PORT"); a device's requests go round all of them, as
    /// behind a balancer that does not pin devices.
    std::vector<std::string> urls;
    int clients = 8;       ///< devices playing at once, one thread each
    int events = 100;      ///< analytics events each device sends
    double seconds = 120;  ///< the run stops here whatever is left
    std::string runId;     ///< prefixes the device ids, so runs on one store stay apart
};

/// What a load run came to.
struct LoadReport {
    long requests = 0;         ///< every POST sent, A/B requests included
    long eventsStored = 0;     ///< events answered 200
    long errors = 0;           ///< failed requests: no answer, or a status other than 200
    long abDisagreements = 0;  ///< devices given different options by different processes
    double seconds = 0;
    double eventsPerSecond = 0;
    double p50Ms = 0, p99Ms = 0;  ///< latency of every request
    bool timedOut = false;
    /// What went wrong, by kind ("status 503", "connection: Connection", ...), with counts.
    std::map<std::string, long> errorKinds;
    /// One JSON object with the fields above.
    std::string Json() const;
};

/// Plays devices as the game does: each opens a session ("session_start"), asks its A/B option
/// from every process, then plays levels (start, deaths, continues, completions, quits, an
/// interstitial now and then, screens viewed), opening a new session every so often. Bounded
/// in time and count.
LoadReport RunLoad(const LoadOptions& options);
