// orbit-raid-backend: the development backend as a program.
//   serve  --db FILE [--port P] [--delay S] [--error-status PATH=STATUS ...] [--country NAME]
//   events --db FILE [--ab]
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/EventStore.h"
#include "backend/LocalBackend.h"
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

int Events(const std::string& dbPath, bool withAb) {
    EventStore store;
    if (!store.Open(dbPath, /*readOnly=*/true)) return 1;
    for (const StoredEvent& e : store.ListEvents()) std::printf("%s\n", OneLine(e.body).c_str());
    if (withAb) {
        for (const StoredAbRequest& r : store.ListAbRequests()) {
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Orbit Raid development backend"};
    app.require_subcommand(1);

    BackendOptions options;
    std::vector<std::string> errorStatus;
    CLI::App* serve = app.add_subcommand("serve", "Answer the game's API on 127.0.0.1");
    serve->add_option("--db", options.dbPath, "SQLite file for what arrives")->required();
    serve->add_option("--port", options.port, "Port to listen on (0: a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--delay", options.delaySeconds, "Seconds to hold every answer back")
        ->check(CLI::NonNegativeNumber);
    serve->add_option("--error-status", errorStatus, "PATH=STATUS answered instead (repeatable)");
    serve->add_option("--country", options.country, "Country answered by /geo/country");

    std::string eventsDb;
    bool withAb = false;
    CLI::App* events = app.add_subcommand("events", "Print the stored events, one JSON a line");
    events->add_option("--db", eventsDb, "SQLite file written by serve")->required();
    events->add_flag("--ab", withAb, "Also print the A/B requests, after the events");

    CLI11_PARSE(app, argc, argv);
    if (*serve) return Serve(options, errorStatus);
    return Events(eventsDb, withAb);
}
