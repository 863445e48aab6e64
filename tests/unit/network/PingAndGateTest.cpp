// The ping routine with the readiness flags, and the connection gate with its reconnect
// message.
#include <gtest/gtest.h>

#include "network/NoInternetConnectionAnimation.h"
#include "support/ServiceWorld.h"

using Quorvex::Network::NetworkService;
using Quorvex::Network::NoInternetConnectionAnimation;
using testing_world::ServiceWorld;

namespace {

// Runs the gate the way a loading routine does and notes when it has ended.
class GateHost : public Component {
  public:
    // Tests fill in message and canvas after AddComponent and before the next frame, when Start
    // hands them to the gate.
    Prefab message;
    Object* canvas = nullptr;
    // Stays false for as long as the gate keeps the routine suspended.
    bool passed = false;
    void Start() override { StartRoutine(Run()); }

  private:
    Routine Run() {
        co_await NetworkService::CheckDisconnect(message, canvas);
        passed = true;
    }
};

// The no-connection message: a text child whose animation writes into `shown`.
Prefab MessagePrefab(std::string* shown) {
    // The lambda runs for each copy made and keeps the raw pointer, so the caller's string must
    // outlive the copies.
    return Prefab{"NoConnection", [shown](Object& root) {
                      Object* text = Object::Create("Text", &root);
                      auto* anim = text->AddComponent<NoInternetConnectionAnimation>();
                      anim->setText = [shown](const std::string& t) { *shown = t; };
                  }};
}

// Starting the service is left to each test, because the first ping goes out as it starts and its
// answer has to be chosen before that.
class PingAndGate : public ::testing::Test {
  protected:
    void StartService() {
        world.AddConfig();
        world.AddNetwork();
        world.Frame();
    }
    ServiceWorld world;
};

TEST(Ping, SetsIsConnectedAndRepeatsEveryFiveSecondsOrEverySecondWhenDown) {
    struct Case {
        const char* label;
        HttpResponse answer;
        bool connected;
        const char* line;
        // Seconds from one answer to the next ping.
        double period;
    };
    const Case cases[] = {{"answering", FakeHttpClient::Ok(), true, "Ping succeeded", 5.0},
                          {"refused", FakeHttpClient::Offline(), false, "Ping failed", 1.0},
                          {"error status", FakeHttpClient::Status(503), false, "Ping failed", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each row keeps its log and its sent pings apart from those of the row
        // before.
        ServiceWorld w;
        w.http.fake.SetAnswer("/ping", c.answer);
        w.AddConfig();
        w.AddNetwork();
        w.Frame();
        ASSERT_TRUE(w.RunUntil([] { return NetworkService::InitialConnectionChecked; }, 10));
        EXPECT_EQ(NetworkService::IsConnected, c.connected);
        EXPECT_TRUE(w.log.Contains(c.line));
        // Twelve seconds fit three pings even at the long period, at about 0, 5 and 10 s. The gap
        // between the second and third is measured, and one frame of slack is allowed on the frame
        // spent waiting for the answer.
        w.RunFor(12.0);
        auto pings = w.http.To("/ping");
        ASSERT_GE(pings.size(), 3u);
        EXPECT_EQ(pings[0].request.method, "GET");
        EXPECT_EQ(pings[0].request.url, std::string(ServiceWorld::kBaseUrl) + "/ping");
        EXPECT_DOUBLE_EQ(pings[0].request.timeoutSeconds, 5.0);
        // The wait starts once the answer is in, a frame after the ping went out.
        EXPECT_NEAR(pings[2].at - pings[1].at, c.period + 0.05, 0.051);
    }
}

// Until the first answer arrives the service counts as connected. IsConnected alone therefore says
// nothing about the real state; InitialConnectionChecked tells whether it rests on an answer.
TEST_F(PingAndGate, FlagsWhileTheFirstPingIsOutstanding) {
    world.http.fake.SetAnswer("/ping", FakeHttpClient::Offline());
    world.http.fake.Hold(true);
    StartService();
    EXPECT_TRUE(NetworkService::IsInitialized);
    EXPECT_EQ(world.http.To("/ping").size(), 1u);  // sent as the service started
    // Four seconds stay below the ping's own time-out of 5 s.
    world.RunFor(4.0);
    EXPECT_TRUE(NetworkService::IsConnected);
    EXPECT_FALSE(NetworkService::InitialConnectionChecked);
    world.http.fake.Hold(false);
    world.Frame();
    EXPECT_TRUE(NetworkService::InitialConnectionChecked);
    EXPECT_FALSE(NetworkService::IsConnected);
}

// A connected gate ends in the frame in which it starts and leaves no message on the canvas.
TEST_F(PingAndGate, GatePassesAtOnceWhileConnected) {
    world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok());
    StartService();
    Object* canvas = Object::Create("Canvas");
    std::string shown;
    auto* host = Object::Create("Loader")->AddComponent<GateHost>();
    host->message = MessagePrefab(&shown);
    host->canvas = canvas;
    world.Frame();
    EXPECT_TRUE(host->passed);
    EXPECT_EQ(canvas->transform.ChildCount(), 0);
}

TEST_F(PingAndGate, GateHoldsWithTheAnimatedMessageWhileDownAndReleasesByItself) {
    world.http.fake.SetAnswer("/ping", FakeHttpClient::Offline());
    StartService();
    // Without this wait IsConnected would still hold its initial true, and the gate would let the
    // loader through.
    ASSERT_TRUE(world.RunUntil([] { return NetworkService::InitialConnectionChecked; }, 10));
    Object* canvas = Object::Create("Canvas");
    std::string shown;
    auto* host = Object::Create("Loader")->AddComponent<GateHost>();
    host->message = MessagePrefab(&shown);
    host->canvas = canvas;
    world.Frame();
    ASSERT_EQ(canvas->transform.ChildCount(), 1);
    // The Ref lets the test ask later whether this very copy was destroyed, which a plain pointer
    // could not tell.
    Ref<Object> copy(canvas->transform.GetChild(0));

    // The text cycles through four 22-character texts, one every 0.5 s of real time.
    double shownAt = world.Now();
    // Collects texts as they change, not frame by frame. Five changes are needed to see the cycle
    // of four close: the fifth text equals the first. At 0.5 s each they take 2.5 s, with about
    // two frames of slack.
    std::vector<std::string> seen;
    while (seen.size() < 5) {
        std::string before = shown;
        world.Frame();
        if (shown != before) seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Trying to reconnect.  ", "Trying to reconnect.. ",
                                              "Trying to reconnect...", "Trying to reconnect   ",
                                              "Trying to reconnect.  "}));
    for (const auto& t : seen) EXPECT_EQ(t.size(), 22u);
    EXPECT_NEAR(world.Now() - shownAt, 2.5, 0.11);

    // Pings go on failing once a second all this time, and neither the gate nor the message may
    // give up.
    world.RunFor(20.0);
    EXPECT_FALSE(host->passed);
    EXPECT_TRUE(copy);

    world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok());
    // The next ping (within 1 s) succeeds; the gate sees it within 0.1 s and removes the copy.
    ASSERT_TRUE(world.RunUntil([&] { return host->passed; }, 40));
    EXPECT_TRUE(NetworkService::IsConnected);
    // The copy is checked one frame after the gate ends, which gives its destruction time to take
    // effect.
    world.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(canvas->transform.ChildCount(), 0);
}

TEST(ReconnectText, CyclesFourTextsOfEqualLength) {
    // The step is taken modulo 4: 6 gives 2, the three-dot text. A negative step has to wrap as
    // well, so -1 gives 3, the text with no dots, although -1 % 4 is -1 in C++.
    EXPECT_EQ(NoInternetConnectionAnimation::ReconnectText(0), "Trying to reconnect.  ");
    EXPECT_EQ(NoInternetConnectionAnimation::ReconnectText(6), "Trying to reconnect...");
    EXPECT_EQ(NoInternetConnectionAnimation::ReconnectText(-1), "Trying to reconnect   ");
}

}  // namespace
