// The load command against real serve processes: one on SQLite, two sharing one PostgreSQL
// database behind "one address" (the load command spreads each device over both).
#include <map>
#include <set>
#include <sstream>

#include "BackendTest.h"
#include "ChildProcess.h"
#include "backend/PgEventStore.h"

namespace {
using nlohmann::json;
const std::string kProgram = std::string(ORBIT_BIN_DIR) + "/orbit-raid-backend";

struct Case {
    StoreKind store;
    int processes;
};

void PrintTo(const Case& c, std::ostream* os) {
    PrintTo(c.store, os);
    *os << " x" << c.processes;
}

class LoadCommand : public testing::TestWithParam<Case> {
  protected:
    // Runs after the test body has returned and its ChildProcess locals have killed any server
    // still running, so none of them is using the database when it is dropped.
    void TearDown() override {
        if (!database_.empty()) PgCluster::DropDatabase(database_);
    }
    // Makes a new database at each PostgreSQL call but remembers only the last for TearDown, so a
    // test calls it once.
    std::string Store() {
        if (GetParam().store == StoreKind::Sqlite) return dir_.File("load.db");
        database_ = PgCluster::NewDatabase();
        return database_;
    }
    TempDir dir_;
    std::string database_;
};

// Parses without exceptions: a line that is not JSON becomes a discarded value, for which
// is_object() is false. ChildProcess mixes stderr into the output, so callers check for that.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(json::parse(line, nullptr, false));
    return out;
}

TEST_P(LoadCommand, EveryEventIsStoredAndEveryProcessGivesADeviceTheSameOption) {
    const Case c = GetParam();
    if (c.store == StoreKind::Postgres && PgCluster::Url().empty()) {
        if (!PgCluster::ServerInstalled())
            GTEST_SKIP() << "PostgreSQL server not installed: the PostgreSQL store is not tested";
        FAIL() << "no PostgreSQL test cluster: run through ctest";
    }
    const std::string store = Store();
    ASSERT_FALSE(store.empty());
    std::vector<std::unique_ptr<ChildProcess>> servers;
    std::vector<std::string> load = {kProgram,    "load", "--clients", "6", "--events", "40",
                                     "--seconds", "60",   "--run-id",  "t", "--json"};
    // Started together, so they race to make the schema on an empty database.
    for (int i = 0; i < c.processes; ++i)
        servers.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{kProgram, "serve", "--port", "0", "--store", store}));
    for (auto& server : servers) {
        std::string line = server->WaitForLine("listening on http://127.0.0.1:");
        ASSERT_FALSE(line.empty()) << server->Output();
        load.push_back("--url");
        load.push_back(line.substr(line.find("http://")));
    }
    if (c.store == StoreKind::Postgres) {
        // Each numbered migration applied once, whichever process came first.
        PGconn* conn = PQconnectdb(store.c_str());
        PGresult* r = PQexec(conn,
                             "SELECT string_agg(version::text, ',' ORDER BY version)"
                             " FROM schema_migrations");
        ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn);
        std::string expected;
        // With a schema version of 3 this gives "1,2,3"; a migration recorded twice would read
        // "1,1,2,3" and fail.
        for (int v = 1; v <= PgEventStore::SchemaVersion(); ++v)
            expected += (v > 1 ? "," : "") + std::to_string(v);
        EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), expected);
        PQclear(r);
        PQfinish(conn);
    }

    ChildProcess run(load);
    ASSERT_EQ(run.Wait(90), 0) << run.Output();
    auto lines = JsonLines(run.Output());
    ASSERT_FALSE(lines.empty());
    const json report = lines.back();
    ASSERT_TRUE(report.is_object()) << run.Output();
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["ab_disagreements"], 0);
    EXPECT_EQ(report["events_stored"], 6 * 40);
    // One request for each of the 240 events and 6 more for each process: 246 with one process,
    // 252 with two.
    EXPECT_EQ(report["requests"], 6 * 40 + 6 * c.processes);
    EXPECT_GT(report["events_per_second"].get<double>(), 0);
    EXPECT_LE(report["p50_ms"].get<double>(), report["p99_ms"].get<double>());

    // What the store holds, read by the events command: every event once, each device one
    // option in every answer whichever process gave it.
    ChildProcess events({kProgram, "events", "--store", store, "--ab"});
    // The servers are still running here, so the events must already be readable by another
    // process and not wait for a shutdown.
    ASSERT_EQ(events.Wait(30), 0) << events.Output();
    std::map<std::string, int> perDevice;
    std::map<std::string, std::set<std::string>> options;
    std::set<std::string> sessions;
    for (const json& line : JsonLines(events.Output())) {
        ASSERT_TRUE(line.is_object());
        if (line.contains("ab_request")) {
            // A set keeps repeated equal answers as one entry, so two different options for one
            // device show up as a size of 2.
            options[line["ab_request"]["device"]["unique_id"]].insert(line["option_to_show"]);
        } else {
            ++perDevice[line["device"]["unique_id"]];
            sessions.insert(line["session"]["unique_id"].get<std::string>());
        }
    }
    // The sizes are asserted first, because the loops over the maps would pass without checking
    // anything if they were empty.
    ASSERT_EQ(perDevice.size(), 6u);
    for (const auto& [device, count] : perDevice) EXPECT_EQ(count, 40) << device;
    ASSERT_EQ(options.size(), 6u);
    for (const auto& [device, seen] : options) EXPECT_EQ(seen.size(), 1u) << device;
    EXPECT_GE(sessions.size(), 6u * 2) << "each device opens a new session now and then";

    for (auto& s : servers) {
        s->Signal(SIGTERM);
        // Wait gives -1 for a process the signal killed, so 0 means the server handled SIGTERM and
        // exited by itself.
        EXPECT_EQ(s->Wait(), 0) << s->Output();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, LoadCommand,
                         testing::Values(Case{StoreKind::Sqlite, 1}, Case{StoreKind::Postgres, 2}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in the name,
                             // so PrintTo's text with its space will not do. The results are
                             // "Sqlite1Processes" and "Postgres2Processes".
                             return std::string(info.param.store == StoreKind::Sqlite
                                                    ? "Sqlite"
                                                    : "Postgres") +
                                    std::to_string(info.param.processes) + "Processes";
                         });

}  // namespace
