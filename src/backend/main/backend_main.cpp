// orbit-raid-backend: the backend as a program.
//   serve  --store FILE|URL [--port P] [--delay S] [--error-status PATH=STATUS ...]
//          [--country NAME] [--host ADDRESS]   (the /dashboard token: $ORBIT_DASHBOARD_TOKEN)
//   events --store FILE|URL [--ab]
//   load   --url U [--url U2 ...] [--clients N] [--events M] [--seconds S] [--json]
// FILE is an SQLite file (--db is the same option); URL a "postgresql://" database.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/LoadRun.h"
#include "backend/LocalBackend.h"
#include "backend/RecordStore.h"
#include "platform/engine/Log.h"

namespace {

// "PATH=STATUS" -> entry; false on anything else.
bool ParseErrorStatus(const std::string& text, std::map<std::string, int>& out) {
    size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) return false;
    std::string path = text.substr(0, eq);
    std::string digits = text.substr(eq + 1);
    if (digits.size() != 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out[path] = std::stoi(digits);
    return true;
}

// One line per record: a body printed with line breaks is compacted so every record stays
// on its own line; any other body is printed exactly as it was received.
std::string OneLine(const std::string& body) {
    if (body.find_first_of("\r\n") == std::string::npos) return body;
    auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(body).dump() : parsed.dump();
}

int Serve(BackendOptions options, const std::vector<std::string>& errorStatus) {
    for (const auto& entry : errorStatus) {
        if (!ParseErrorStatus(entry, options.errorStatusForPath)) {
            std::fprintf(stderr, "--error-status wants PATH=STATUS (e.g. /ping=500), got: %s\n",
                         entry.c_str());
            return 2;
        }
    }
    // Block the stop signals before any thread starts so every thread inherits the mask and
    // only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LocalBackend backend;
    if (!backend.Start(options)) return 1;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    Log::Info("Local backend stopping");
    backend.Stop();
    return 0;
}

int Events(const std::string& location, bool withAb) {
    auto store = RecordStore::Open(location, /*readOnly=*/true);
    if (!store) return 1;
    for (const StoredEvent& e : store->ListEvents()) std::printf("%s\n", OneLine(e.body).c_str());
    if (withAb) {
        for (const StoredAbRequest& r : store->ListAbRequests()) {
            auto request = nlohmann::ordered_json::parse(r.body, nullptr, false);
            nlohmann::ordered_json line = {
                {"ab_request", request.is_discarded() ? nlohmann::ordered_json(r.body) : request},
                {"option_to_show", r.option},
                {"received_at", r.receivedAt}};
            std::printf("%s\n", line.dump().c_str());
        }
    }
    return 0;
}

int Load(LoadOptions options, bool json) {
    if (options.runId.empty()) options.runId = "load-" + std::to_string(std::time(nullptr));
    std::printf("load: %d clients x %d events against %zu backend process(es)\n", options.clients,
                options.events, options.urls.size());
    std::fflush(stdout);
    LoadReport r = RunLoad(options);
    if (json) {
        std::printf("%s\n", r.Json().c_str());
    } else {
        std::printf("requests %ld, events stored %ld, errors %ld, A/B disagreements %ld%s\n",
                    r.requests, r.eventsStored, r.errors, r.abDisagreements,
                    r.timedOut ? ", stopped at the time limit" : "");
        for (const auto& [kind, n] : r.errorKinds) std::printf("  %ld x %s\n", n, kind.c_str());
        std::printf("%.0f events/s, p50 %.2f ms, p99 %.2f ms, %.2f s\n", r.eventsPerSecond, r.p50Ms,
                    r.p99Ms, r.seconds);
    }
    return r.errors == 0 && r.abDisagreements == 0 && !r.timedOut ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Orbit Raid development backend"};
    app.require_subcommand(1);

    BackendOptions options;
    std::vector<std::string> errorStatus;
    std::string dashboardTokenEnv = "ORBIT_DASHBOARD_TOKEN";
    CLI::App* serve =
        app.add_subcommand("serve", "Answer the game's API (on 127.0.0.1 unless --host)");
    serve
        ->add_option("--store,--db", options.dbPath,
                     "SQLite file or postgresql:// URL for what arrives")
        ->required();
    serve->add_option("--port", options.port, "Port to listen on (0: a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--delay", options.delaySeconds, "Seconds to hold every answer back")
        ->check(CLI::NonNegativeNumber);
    serve->add_option("--error-status", errorStatus, "PATH=STATUS answered instead (repeatable)");
    serve->add_option("--country", options.country, "Country answered by /geo/country");
    serve->add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
    // A setting, never an argument: the command line is visible to every user of the machine.
    serve
        ->add_option("--dashboard-token-env", dashboardTokenEnv,
                     "Environment variable holding the /dashboard token")
        ->default_str("ORBIT_DASHBOARD_TOKEN");

    std::string eventsDb;
    bool withAb = false;
    CLI::App* events = app.add_subcommand("events", "Print the stored events, one JSON a line");
    events->add_option("--store,--db", eventsDb, "SQLite file or postgresql:// URL of serve")
        ->required();
    events->add_flag("--ab", withAb, "Also print the A/B requests, after the events");

    LoadOptions load;
    bool loadJson = false;
    CLI::App* loadCommand =
        app.add_subcommand("load", "Play devices against running backends and report speed");
    loadCommand->add_option("--url", load.urls, "Backend base address (repeatable)")->required();
    loadCommand->add_option("--clients", load.clients, "Devices playing at once")
        ->check(CLI::Range(1, 256));
    loadCommand->add_option("--events", load.events, "Analytics events per device")
        ->check(CLI::Range(1, 100000));
    loadCommand->add_option("--seconds", load.seconds, "Time limit of the run")
        ->check(CLI::Range(0.1, 3600.0));
    loadCommand->add_option("--run-id", load.runId, "Prefix of the device ids");
    loadCommand->add_flag("--json", loadJson, "Print the figures as one JSON object");

    CLI11_PARSE(app, argc, argv);
    if (*serve) {
        if (const char* token = std::getenv(dashboardTokenEnv.c_str()))
            options.dashboardToken = token;
        return Serve(options, errorStatus);
    }
    if (*loadCommand) return Load(load, loadJson);
    return Events(eventsDb, withAb);
}
