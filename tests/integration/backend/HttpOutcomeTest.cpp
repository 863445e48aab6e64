// The real client against the real backend over loopback: outcome classes and the switches.
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "BackendTest.h"
#include "platform/engine/Log.h"

namespace {
using Result = HttpResponse::Result;

TEST_P(BackendTest, PingAndCountrySucceed) {
    Fetched ping = Fetch(http, Get(Url("/ping")));
    // Fetch gives up after its limit with a default response, so done is asserted before the
    // response is read.
    ASSERT_TRUE(ping.done);
    EXPECT_EQ(ping.response.result, Result::Success);
    EXPECT_EQ(ping.response.status, 200);
    EXPECT_FALSE(ping.response.body.empty());
    EXPECT_TRUE(ping.response.error.empty());

    Fetched country = Fetch(http, Get(Url("/geo/country")));
    ASSERT_TRUE(country.done);
    EXPECT_EQ(country.response.result, Result::Success);
    EXPECT_EQ(country.response.body, "Germany");
}

TEST_P(BackendTest, ForcedErrorStatusIsAProtocolErrorUntilCleared) {
    for (int status : {500, 503, 404}) {
        backend.SetErrorStatus("/api/analytics/event", status);
        Fetched f = Fetch(http, PostJson(Url("/api/analytics/event"), Envelope("d1", "x").dump()));
        ASSERT_TRUE(f.done);
        EXPECT_EQ(f.response.result, Result::ProtocolError) << status;
        EXPECT_EQ(f.response.status, status);
        EXPECT_FALSE(f.response.error.empty());
    }
    EXPECT_TRUE(backend.Store().ListEvents().empty()) << "a refused request must not be stored";
    // Only the configured path is affected.
    EXPECT_EQ(Fetch(http, Get(Url("/ping"))).response.result, Result::Success);

    // Status 0 lifts the switch. The one stored event then also shows that none of the three
    // refused posts was kept.
    backend.SetErrorStatus("/api/analytics/event", 0);
    Fetched f = Fetch(http, PostJson(Url("/api/analytics/event"), Envelope("d1", "x").dump()));
    EXPECT_EQ(f.response.result, Result::Success);
    EXPECT_EQ(backend.Store().ListEvents().size(), 1u);
}

TEST_P(BackendTest, DownIsAConnectionErrorAndComesBackOnTheSamePort) {
    const int port = backend.Port();
    ASSERT_TRUE(backend.SetDown(true));
    EXPECT_FALSE(backend.IsRunning());
    Fetched down = Fetch(http, Get(Url("/ping")));
    ASSERT_TRUE(down.done);
    EXPECT_EQ(down.response.result, Result::ConnectionError);
    EXPECT_EQ(down.response.status, 0);
    EXPECT_FALSE(down.response.error.empty());

    ASSERT_TRUE(backend.SetDown(false));
    EXPECT_EQ(backend.Port(), port);
    EXPECT_EQ(Fetch(http, Get(Url("/ping"))).response.result, Result::Success);
}

TEST_P(BackendTest, DelaySwitchDelaysTheAnswer) {
    const double delay = 0.3;
    backend.SetDelay(delay);
    Fetched f = Fetch(http, Get(Url("/ping")));
    ASSERT_TRUE(f.done);
    EXPECT_EQ(f.response.result, Result::Success);
    // The time runs from before Send until after the callback, so it contains the whole delay. An
    // upper bound would depend on how busy the machine is.
    EXPECT_GE(f.seconds, delay);
}

// The backend holds the answer until the test lets it go; a Poll that waited for the socket
// would not come back (a watchdog lets the answer go after 5 s so such a fault fails, not hangs).
TEST_P(BackendTest, PollNeverWaitsForAHeldAnswer) {
    // Longer than every wait in this test, so the answer can come only through SetDelay(0), which
    // has to release a request already being held.
    backend.SetDelay(60);
    std::mutex mutex;
    std::condition_variable finished;
    bool over = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // wait_for returns false only if 5 s pass with over still unset. The predicate also covers
        // spurious wake-ups and a notify that comes before this thread waits.
        if (!finished.wait_for(lock, std::chrono::seconds(5), [&] { return over; }))
            backend.SetDelay(0);
    });

    // A plain bool is enough: the handler runs inside Poll, on this thread.
    bool answered = false;
    http.Send(Get(Url("/ping")), [&](const HttpResponse&) { answered = true; });
    // Polling drives the transfer until the backend reports the request as held. Without this step
    // the polls below could all run before the request arrived and would prove nothing.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend.HeldRequests() == 0 && std::chrono::steady_clock::now() < deadline) http.Poll();
    // EXPECT rather than ASSERT from here to the join: an early return would destroy a joinable
    // thread, which ends the whole test program.
    EXPECT_EQ(backend.HeldRequests(), 1);
    // No sleep between the polls, so 200 of them end long before the watchdog's 5 s. A Poll that
    // blocked would return only once the watchdog had released the answer, with answered then
    // true.
    for (int i = 0; i < 200 && !answered; ++i) http.Poll();
    EXPECT_FALSE(answered) << "Poll() waited for the answer";

    backend.SetDelay(0);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answered);
    {
        // Set under the mutex, so the change cannot fall between the watchdog's check of over and
        // its going to sleep, where the notify would be lost.
        std::lock_guard lock(mutex);
        over = true;
    }
    finished.notify_all();
    watchdog.join();
}

TEST_P(BackendTest, SlowAnswerPastTheTimeOutIsAConnectionError) {
    backend.SetDelay(5);
    HttpRequest request = Get(Url("/ping"));
    // 0.3 s lies far below the 5 s delay, which lies below Fetch's limit of 10 s. A client that
    // ignored its time-out would therefore still finish, and fail on the result and the elapsed
    // time.
    request.timeoutSeconds = 0.3;
    Fetched f = Fetch(http, request);
    ASSERT_TRUE(f.done);
    EXPECT_EQ(f.response.result, Result::ConnectionError);
    EXPECT_LT(f.seconds, 5.0) << "the time-out must end the request, not the answer";
}

TEST_P(BackendTest, HandlersRunOnThePollingThreadAndMaySendAgain) {
    const auto self = std::this_thread::get_id();
    std::vector<std::string> bodies;
    bool threadOk = true;
    // Three requests plus the one chained later, counted from the start. If all three countries
    // answer first, 4 has dropped to 1, so the loop keeps polling until the chained answer brings
    // it to 0.
    int pending = 4;
    for (int i = 0; i < 3; ++i) {
        http.Send(Get(Url("/geo/country")), [&](const HttpResponse& r) {
            threadOk = threadOk && std::this_thread::get_id() == self;
            bodies.push_back(r.body);
            --pending;
            // True in just one call, for whichever country answer comes first, so a single ping is
            // chained.
            if (bodies.size() == 1) {
                // Chained from inside a handler, as the request queue does.
                http.Send(Get(Url("/ping")), [&](const HttpResponse& p) {
                    threadOk = threadOk && std::this_thread::get_id() == self;
                    bodies.push_back(p.result == Result::Success ? "pong" : p.error);
                    --pending;
                });
            }
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pending > 0 && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(pending, 0);
    EXPECT_TRUE(threadOk);
    // Counts, not positions: the requests are in flight together and may finish in any order.
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "Germany"), 3);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "pong"), 1);
    EXPECT_EQ(http.InFlight(), 0);
}

TEST_P(BackendTest, CancelledRequestNeverCallsBack) {
    backend.SetDelay(0.3);
    bool called = false;
    uint64_t id = http.Send(Get(Url("/ping")), [&](const HttpResponse&) { called = true; });
    http.Poll();  // the transfer is under way
    http.Cancel(id);
    EXPECT_EQ(http.InFlight(), 0);
    // A second request to the same backend proves the first had its chance to answer.
    Fetched after = Fetch(http, Get(Url("/ping")));
    EXPECT_TRUE(after.done);
    EXPECT_FALSE(called);
}

TEST_P(BackendTest, StartRefusesATakenPortAndAnUnopenableStore) {
    Log::Capture log;
    LocalBackend second;
    BackendOptions taken;
    taken.dbPath = NewStore("second");
    taken.port = backend.Port();
    EXPECT_FALSE(second.Start(taken));
    EXPECT_TRUE(log.Contains("cannot listen on 127.0.0.1:" + std::to_string(backend.Port())));

    // A file in a missing folder; a database that does not exist, its password never logged.
    BackendOptions bad;
    std::string expected;
    if (GetParam() == StoreKind::Sqlite) {
        bad.dbPath = dir.File("no/such/folder/x.db");
        expected = "cannot open " + bad.dbPath;
    } else {
        // WithDatabase keeps the query part of the cluster's URL, so a further parameter is joined
        // with "&".
        bad.dbPath = PgCluster::WithDatabase(PgCluster::Url(), "no_such_database") +
                     "&password=hunter2-secret";
        expected = "cannot connect to";
    }
    EXPECT_FALSE(second.Start(bad));
    EXPECT_TRUE(log.Contains(expected)) << expected;
    EXPECT_FALSE(log.Contains("hunter2-secret")) << "a password must never reach the log";
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(Fetch(http, Get(Url("/ping"))).response.result, Result::Success)
        << "the first backend must be unharmed";
}

// https with a certificate nobody vouches for must not be trusted.
TEST(CurlHttpClientTls, SelfSignedCertificateIsRefused) {
    TempDir dir;
    std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -keyout " +
        dir.File("key.pem") + " -out " + dir.File("cert.pem") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a test certificate";
    httplib::SSLServer server(dir.File("cert.pem").c_str(), dir.File("key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Bound here, before the thread starts, so the port is known for the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    for (int i = 0; i < 10000 && !server.is_running(); ++i) std::this_thread::yield();
    ASSERT_TRUE(server.is_running());

    CurlHttpClient http;
    Fetched f = Fetch(http, Get("https://127.0.0.1:" + std::to_string(port) + "/ping"));
    // Stopped and joined before the next ASSERT, since returning with the thread still joinable
    // would end the test program.
    server.stop();
    serving.join();
    ASSERT_TRUE(f.done);
    EXPECT_EQ(f.response.result, Result::ConnectionError);
    // A server that is not there gives a ConnectionError too. The text shows that it was the
    // certificate.
    EXPECT_NE(f.response.error.find("certificate"), std::string::npos) << f.response.error;
}

}  // namespace
