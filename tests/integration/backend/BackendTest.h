#pragma once
#include <glob.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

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

/// The run's throw-away PostgreSQL cluster (scripts/pg-test-cluster.sh, started by ctest
/// before the backend's tests and stopped after), each test on a database of its own.
class PgCluster {
  public:
    /// The cluster's URL (its "postgres" database); "" when none was started.
    static std::string Url() {
        if (const char* env = std::getenv("ORBIT_TEST_PG_URL")) return env;
        std::ifstream in(std::string(ORBIT_BIN_DIR) + "/../pg-test/url");
        std::string url;
        std::getline(in, url);
        return url;
    }
    /// Whether the machine has the server at all; where it has, a missing cluster is a fault.
    static bool ServerInstalled() {
        glob_t found{};
        bool any = glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0;
        globfree(&found);
        return any;
    }
    /// `url` with its database replaced.
    static std::string WithDatabase(const std::string& url, const std::string& db) {
        size_t from = url.find(":///") + 4, end = url.find('?', from);
        return url.substr(0, from) + db + url.substr(end);
    }
    /// Runs plain SQL as the cluster's owner; the error text, or "" on success.
    static std::string Admin(const std::string& sql) {
        PGconn* c = PQconnectdb(Url().c_str());
        std::string error = PQstatus(c) == CONNECTION_OK ? "" : PQerrorMessage(c);
        if (error.empty()) {
            PGresult* r = PQexec(c, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) error = PQerrorMessage(c);
            PQclear(r);
        }
        PQfinish(c);
        return error;
    }
    /// A new empty database; its URL, or "" (with a test failure) when it cannot be made.
    static std::string NewDatabase() {
        static std::atomic<int> counter{0};
        // Digits only: the name is ours, never input.
        std::string name =
            "orbit_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        std::string error = Admin("CREATE DATABASE " + name);
        EXPECT_EQ(error, "") << "cannot create database " << name;
        return error.empty() ? WithDatabase(Url(), name) : "";
    }
    static void DropDatabase(const std::string& url) {
        size_t from = url.find(":///") + 4;
        Admin("DROP DATABASE IF EXISTS " + url.substr(from, url.find('?') - from) +
              " WITH (FORCE)");
    }
};

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream* os) {
    *os << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

/// A running LocalBackend on a free loopback port with its own store (an SQLite file, or a
/// PostgreSQL database of its own), and a real client. Every case runs once per store.
class BackendTest : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres && PgCluster::Url().empty()) {
            if (!PgCluster::ServerInstalled())
                GTEST_SKIP()
                    << "PostgreSQL server not installed: the PostgreSQL store is not tested";
            FAIL() << "no PostgreSQL test cluster: run through ctest, or "
                      "scripts/pg-test-cluster.sh start BUILD/pg-test first";
        }
        options.dbPath = NewStore("backend");
        ASSERT_FALSE(options.dbPath.empty());
        Configure(options);
        ASSERT_TRUE(backend.Start(options));
    }
    void TearDown() override {
        backend.Stop();
        for (const auto& url : databases_) PgCluster::DropDatabase(url);
    }
    /// Override to change the options before the backend starts.
    virtual void Configure(BackendOptions&) {}

    /// A fresh, empty store of this case's kind: its location for BackendOptions::dbPath.
    std::string NewStore(const std::string& name) {
        if (GetParam() == StoreKind::Sqlite) return dir.File(name + ".db");
        std::string url = PgCluster::NewDatabase();
        if (!url.empty()) databases_.push_back(url);
        return url;
    }

    std::string Url(const std::string& path) const { return backend.BaseUrl() + path; }

    TempDir dir;
    BackendOptions options;
    LocalBackend backend;
    CurlHttpClient http;

  private:
    std::vector<std::string> databases_;
};
