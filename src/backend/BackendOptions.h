#pragma once
#include <map>
#include <string>
#include <vector>

/// How a LocalBackend starts. Read once by LocalBackend::Start(); later changes go through the
/// backend's runtime switches.
struct BackendOptions {
    /// Where the events and A/B requests go: an SQLite file (created when missing) or a
    /// "postgresql://" URL (its schema migrated on start).
    std::string dbPath;
    /// Address to listen on: loopback unless a live deployment says otherwise.
    std::string host = "127.0.0.1";
    /// Port to listen on; 0 picks a free one.
    int port = 0;
    /// Asked of "/dashboard" (header "Authorization: Bearer ..." or "?token=..."). Without one
    /// the dashboard answers on a loopback address only.
    std::string dashboardToken;
    /// Seconds every answer is held back (a slow network).
    double delaySeconds = 0;
    /// Path -> HTTP status answered instead of the real answer (a failing backend).
    std::map<std::string, int> errorStatusForPath;
    /// A/B test name -> its options; tests missing here use the built-in lists.
    std::map<std::string, std::vector<std::string>> abTestOptions;
    /// Country name answered by "/geo/country".
    std::string country = "Germany";
};
