// The failed-request queue: the ~10-second rule, its log lines, and where a retried request
// goes in the send queue.
#include <gtest/gtest.h>

#include "support/ServiceWorld.h"

using Quorvex::Network::NetworkService;
using Quorvex::Network::Request;
using testing_world::ServiceWorld;

namespace {

TEST(RetryWait, RoundsHalvesToEvenAndWaitsTheRemainder) {
    const struct {
        double elapsed;
        int wait;
    } cases[] = {{0.0, 10}, {0.5, 10}, {1.5, 8},  {2.5, 8},  {3.4, 7}, {8.5, 2},
                 {9.4, 1},  {9.5, 0},  {10.0, 0}, {10.5, 0}, {31.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NetworkService::RetryWaitSeconds(c.elapsed), c.wait) << "elapsed " << c.elapsed;
}

class FailedQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok());
        world.AddConfig();
        service = world.AddNetwork();
        world.Frame();
    }
    void Queue(const std::string& path) {
        service->AddRequestToQueue(Request(path, {{"p", path}}, "POST"));
    }
    ServiceWorld world;
    NetworkService* service = nullptr;
};

TEST_F(FailedQueue, FailedRequestIsResentAboutTenSecondsAfterItsAttemptBegan) {
    world.http.fake.QueueAnswer("/api/a", FakeHttpClient::Offline("Could not connect"));
    world.http.fake.SetAnswer("/api/a", FakeHttpClient::Ok());
    Queue("/api/a");
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.log.Contains("Network error: Could not connect"); }, 100));
    EXPECT_TRUE(world.log.Contains("Adding request to the Queue Last attempt: "));
    ASSERT_TRUE(world.RunUntil([&] { return world.http.To("/api/a").size() == 2; }, 400));
    auto sent = world.http.To("/api/a");
    // The failed-queue check runs every second, so the wait is taken from the rounded time
    // since the attempt: the resend lands within half a second (plus polling) of 10 s.
    EXPECT_NEAR(sent[1].at - sent[0].at, 10.0, 0.65);
    EXPECT_TRUE(world.log.Contains("Previous attempt was less than 10 seconds ago. Waiting for "));
    world.RunFor(20.0);
    EXPECT_EQ(world.http.To("/api/a").size(), 2u);  // the second attempt succeeded
}

TEST_F(FailedQueue, TimedOutAttemptGoesBackAtOnceWithoutTheWaitingLine) {
    world.http.fake.SetAnswer("/api/slow", FakeHttpClient::Ok());
    world.http.fake.Hold(true);
    Queue("/api/slow");
    ASSERT_TRUE(world.RunUntil([&] { return !world.http.To("/api/slow").empty(); }, 10));
    double began = world.http.To("/api/slow")[0].at;
    world.RunUntilTime(began + 10.0);
    // The client gives up after the 10 s time-out.
    world.http.fake.QueueAnswer("/api/slow", FakeHttpClient::Offline("Timeout was reached"));
    world.http.fake.Hold(false);
    ASSERT_TRUE(world.RunUntil([&] { return world.http.To("/api/slow").size() == 2; }, 100));
    EXPECT_LE(world.http.To("/api/slow")[1].at - began, 11.3);
    EXPECT_FALSE(world.log.Contains("Previous attempt was less than 10 seconds ago"));
}

TEST_F(FailedQueue, LaterFailuresWaitBehindTheHeadOfTheFailedQueue) {
    // A begins at t0 and fails 2 s later; B begins right after and fails at once. A goes back
    // at about t0 + 10, B (about 2 s younger) at about t0 + 12.
    world.http.fake.QueueAnswer("/api/A", FakeHttpClient::Offline());
    world.http.fake.QueueAnswer("/api/B", FakeHttpClient::Offline());
    world.http.fake.SetAnswer("/api/A", FakeHttpClient::Ok());
    world.http.fake.SetAnswer("/api/B", FakeHttpClient::Ok());
    world.http.fake.Hold(true);
    Queue("/api/A");
    Queue("/api/B");
    ASSERT_TRUE(world.RunUntil([&] { return !world.http.To("/api/A").empty(); }, 10));
    double t0 = world.http.To("/api/A")[0].at;
    world.RunUntilTime(t0 + 2.0);
    world.http.fake.Hold(false);
    ASSERT_TRUE(world.RunUntil([&] { return world.http.To("/api/B").size() == 2; }, 600));
    auto a = world.http.To("/api/A");
    auto b = world.http.To("/api/B");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(b[0].at - t0, 2.0, 0.2);
    EXPECT_NEAR(a[1].at - t0, 10.0, 0.65);
    EXPECT_NEAR(b[1].at - t0, 12.0, 0.65);
    EXPECT_LT(a[1].at, b[1].at);
}

TEST_F(FailedQueue, RetriedRequestGoesBehindThoseQueuedWhileItWaited) {
    world.http.fake.QueueAnswer("/api/A", FakeHttpClient::Offline());
    world.http.fake.SetDefault(FakeHttpClient::Ok());
    Queue("/api/A");
    ASSERT_TRUE(world.RunUntil([&] { return !service->failedRequestsQueue.empty(); }, 100));
    double t0 = world.http.To("/api/A")[0].at;
    // While A waits out its 10 s, C goes out and hangs; D waits in the send queue.
    world.RunUntilTime(t0 + 8.0);
    world.http.fake.Hold(true);
    Queue("/api/C");
    Queue("/api/D");
    world.RunUntilTime(t0 + 13.0);
    EXPECT_EQ(world.http.To("/api/A").size(), 1u);
    ASSERT_EQ(service->requestsQueue.size(), 2u);
    EXPECT_EQ(service->requestsQueue[0].Path, "/api/D");
    EXPECT_EQ(service->requestsQueue[1].Path, "/api/A");
    world.http.fake.Hold(false);
    ASSERT_TRUE(world.RunUntil([&] { return world.http.To("/api/A").size() == 2; }, 100));
    std::vector<std::string> order;
    for (const auto& s : world.http.sent)
        if (s.request.url.find("/api/") != std::string::npos)
            order.push_back(FakeHttpClient::PathOf(s.request.url));
    EXPECT_EQ(order, (std::vector<std::string>{"/api/A", "/api/C", "/api/D", "/api/A"}));
}

}  // namespace
