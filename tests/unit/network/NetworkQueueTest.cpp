// The send queue: order, one request in flight, the HTTP request each record becomes, and how
// each answer class is handled.
#include <gtest/gtest.h>

#include "support/ServiceWorld.h"

using Quorvex::Network::NetworkService;
using Quorvex::Network::Request;
using Quorvex::Network::RequestContext;
using testing_world::ServiceWorld;

namespace {

// Each test gets its own world with a service that has already started and whose pings succeed, so
// the requests under test are the ones a test queues itself.
class NetworkQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        // The ping answer is set before the service exists, because the service sends its first
        // ping as it starts.
        world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok("pong"));
        world.AddConfig();
        service = world.AddNetwork();
        world.Frame();
        ASSERT_TRUE(NetworkService::IsInitialized);
    }
    // The number ends up in the body, which lets a test read back the order in which requests to
    // one path were sent.
    void Queue(const std::string& path, int n) {
        service->AddRequestToQueue(Request(path, {{"n", n}}, "POST"));
    }
    ServiceWorld world;
    NetworkService* service = nullptr;
};

TEST_F(NetworkQueue, BuildsThePostWithBaseUrlJsonBodyAndTimeout) {
    // Key b is put before a on purpose: a serialiser that sorts its keys would turn them round and
    // fail the body check.
    service->AddRequestToQueue(Request("/api/x", {{"b", 2}, {"a", "é"}}, "POST"));
    ASSERT_TRUE(world.RunUntil([&] { return !world.http.To("/api/x").empty(); }, 100));
    const HttpRequest sent = world.http.To("/api/x")[0].request;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, std::string(ServiceWorld::kBaseUrl) + "/api/x");
    EXPECT_EQ(sent.body, "{\"b\":2,\"a\":\"é\"}");  // key order kept, UTF-8 as is
    ASSERT_EQ(sent.headers.size(), 1u);
    EXPECT_EQ(sent.headers[0].first, "Content-Type");
    EXPECT_EQ(sent.headers[0].second, "application/json");
    EXPECT_DOUBLE_EQ(sent.timeoutSeconds, 10.0);
    EXPECT_TRUE(
        world.log.Contains("Trying to send request to /api/x with body {\"b\":2,\"a\":\"é\"}"));
}

TEST_F(NetworkQueue, SendsInQueueOrderWithOneRequestInFlight) {
    world.http.fake.SetAnswer("/api/q", FakeHttpClient::Ok("{}"));
    world.http.fake.Hold(true);
    for (int i = 0; i < 4; ++i) Queue("/api/q", i);
    // Three seconds are 60 frames of 0.05 s, ample chance for a second request to slip out if the
    // in-flight check failed.
    world.RunFor(3.0);
    // Held answers keep the first in flight: nothing else may go out meanwhile.
    ASSERT_EQ(world.http.To("/api/q").size(), 1u);
    EXPECT_TRUE(service->RequestInFlight());
    // A request leaves the queue when it is sent, not when it is answered: four queued less one in
    // flight leaves three.
    EXPECT_EQ(service->requestsQueue.size(), 3u);

    world.http.fake.Hold(false);
    ASSERT_TRUE(world.RunUntil([&] { return world.http.To("/api/q").size() == 4; }, 200));
    auto sent = world.http.To("/api/q");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sent[i].request.body, "{\"n\":" + std::to_string(i) + "}");
    // Each went out only after the previous one was answered, a frame or more apart.
    for (int i = 1; i < 4; ++i) EXPECT_GT(sent[i].at, sent[i - 1].at);
}

// One row per kind of answer. The log text does double duty: it is checked, and its appearance
// tells the test that the answer has been handled.
struct AnswerCase {
    const char* label;
    HttpResponse answer;
    bool withContext;
    bool expectCallback;
    const char* expectLog;
};

TEST_F(NetworkQueue, AnswerClassesDecideCallbackAndRetry) {
    const AnswerCase cases[] = {
        {"success with context", FakeHttpClient::Ok("{\"ok\":1}"), true, true, "{\"ok\":1}"},
        {"success without context", FakeHttpClient::Ok("{\"ok\":2}"), false, false, "{\"ok\":2}"},
        {"500 with context", FakeHttpClient::Status(500, "boom"), true, false,
         "Protocol error is not handled"},
        {"404 with context", FakeHttpClient::Status(404), true, false,
         "Protocol error is not handled"},
    };
    int k = 0;
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one world, so a path of its own keeps a row's answer and its count of
        // sent requests apart from the others.
        std::string path = "/api/case" + std::to_string(k++);
        world.http.fake.SetAnswer(path, c.answer);
        int calls = 0;
        std::string seenBody, seenTest;
        // The callback writes to locals of this loop pass, so the request must be finished before
        // the pass ends; the wait and the 25 s run below see to that.
        auto callback = [&](const HttpResponse& r, const RequestContext& ctx) {
            ++calls;
            seenBody = r.body;
            seenTest = ctx.at("testName");
        };
        std::optional<RequestContext> context;
        // The callback is handed over in every row. Without a context a successful answer is
        // logged but the callback is not called.
        if (c.withContext) context = RequestContext{{"testName", "t1"}};
        // The 500 and 404 rows wait for the same line, so its mere presence proves nothing: the
        // wait is for the count to rise above what earlier rows left.
        int logged = world.log.Count(c.expectLog);
        service->AddRequestToQueue(Request(path, {{"x", 1}}, "POST", callback, context));
        ASSERT_TRUE(world.RunUntil([&] { return world.log.Count(c.expectLog) > logged; }, 200));
        // Whatever the outcome, nothing is sent again: 25 s is past any retry.
        world.RunFor(25.0);
        EXPECT_EQ(world.http.To(path).size(), 1u);
        // An error status counts as an answer, so unlike a failed connection it does not put the
        // request in the failed queue.
        EXPECT_TRUE(service->failedRequestsQueue.empty());
        EXPECT_EQ(calls, c.expectCallback ? 1 : 0);
        if (c.expectCallback) {
            EXPECT_EQ(seenBody, c.answer.body);
            EXPECT_EQ(seenTest, "t1");
        }
    }
}

TEST_F(NetworkQueue, SecondServiceDestroysItselfAndThePumpRunsOncePerFrame) {
    // A Ref turns false once its object is destroyed, which is how the test sees the duplicate go
    // while Instance still points to the first service.
    Ref<Object> second(Object::Instantiate(NetworkServiceObject()));
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(NetworkService::Instance, service);
    // The difference is taken so that polls made during start-up don't count. A duplicate that
    // still pumped would give 40 polls instead of 20.
    int before = world.http.polls;
    world.RunFor(1.0);
    EXPECT_EQ(world.http.polls - before, 20);  // 1 s at 0.05 s a frame: one poll each
}

}  // namespace
