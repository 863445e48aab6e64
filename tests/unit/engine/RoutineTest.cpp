/*
 * Checks how coroutines started on a component run, wait and stop. A routine runs inside
 * StartRoutine up to its first wait, and frames of 1/60 s then resume it when the wait is over.
 * The tests record progress in a log, a counter or a list of frame numbers. They cover scaled and
 * real time, nested routines, resume order and the release of locals when a routine is stopped.
 */
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "support/EngineFixture.h"

namespace {
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
};

// Sets a flag when its frame is destroyed: shows a stopped routine's locals are released.
struct Guard {
    // Points at a flag in the test, which must outlive the routine holding the guard.
    bool* released;
    ~Guard() { *released = true; }
};

// The routine goes on after this call returns, so name is passed by value and kept in the
// coroutine's frame, while log refers to a vector that the test keeps alive.
Routine Waits(std::vector<std::string>& log, std::string name, double seconds, bool realtime) {
    log.push_back(name + " start");
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    log.push_back(name + " end");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Child(log);
    log.push_back("parent after child");
}

// The loop has no end of its own, so released can become true only when the coroutine's frame is
// destroyed from outside.
Routine Forever(bool& released) {
    Guard g{&released};
    for (;;) co_await NextFrame{};
}
}  // namespace

class RoutineTest : public EngineFixture {
  protected:
    Recorder* Make() { return Object::Create("r")->AddComponent<Recorder>(); }
};

TEST_F(RoutineTest, GameTimeWaitsStallAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    std::vector<std::string> log;
    auto* r = Make();
    Time::timeScale = 0.0f;
    r->StartRoutine(Waits(log, "game", 0.1, false));
    r->StartRoutine(Waits(log, "real", 0.1, true));
    // 30 frames are half a second of real time, enough for the real wait of 0.1 s, while game time
    // stands still.
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"game start", "real start", "real end"}));
    Time::timeScale = 1.0f;
    // The game wait still has its full 0.1 s to go, which is 6 frames, and one more is run to
    // spare.
    Frames(7);
    EXPECT_EQ(log.back(), "game end");
}

TEST_F(RoutineTest, RealTimeWaitOfOneTenthTakesSixStepsOfOneSixtieth) {
    std::vector<std::string> log;
    auto* r = Make();
    r->StartRoutine(Waits(log, "w", 0.1, true));
    // Five frames make about 0.083 s, so the log still holds just the start entry. The sixth must
    // count as 0.1 s despite rounding.
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, AwaitedChildRunsAtOnceAndParentResumesInTheFrameItEnds) {
    std::vector<std::string> log;
    auto* r = Make();
    r->StartRoutine(Parent(log));
    // No frame has run yet: awaiting the child enters it directly, and both stop at the child's
    // NextFrame.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                             "parent after child"}));
    EXPECT_FALSE(r->HasRoutines());
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndWaitUntilChecksEachFrame) {
    std::vector<std::string> log;
    bool open = false;
    auto* r = Make();
    // A lambda coroutine reads its captures from the lambda object, not from a copy in its frame.
    // The lambda is therefore kept in a local that outlives the routine.
    auto gated = [&]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        log.push_back("gate");
    };
    auto ticker = [&](std::string n) -> Routine {
        co_await NextFrame{};
        log.push_back(n);
    };
    r->StartRoutine(gated());
    r->StartRoutine(ticker("a"));
    r->StartRoutine(ticker("b"));
    Frames(1);
    // The gated routine was started first, but its condition is still false, and it does not hold
    // up the two behind it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    open = true;
    Frames(1);
    EXPECT_EQ(log.back(), "gate");
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesAndReleasesTheirLocals) {
    bool released = false;
    auto* r = Make();
    auto id = r->StartRoutine(Forever(released));
    Frames(3);
    EXPECT_TRUE(r->IsRoutineRunning(id));
    Object::Destroy(&r->GetObject());
    // Unlike the deactivation in the next test, the locals are checked here after a frame, once
    // the destroy has been carried out.
    Frames(1);
    EXPECT_TRUE(released);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesAndARoutineMayStopItself) {
    bool released = false;
    auto* r = Make();
    r->StartRoutine(Forever(released));
    r->GetObject().SetActive(false);
    // Deactivating destroys the coroutine's frame at once, with no frame run in between.
    EXPECT_TRUE(released);

    int runs = 0;
    auto* s = Make();
    RoutineId self;
    auto stopper = [&]() -> Routine {
        co_await NextFrame{};  // `self` is known from the first resume on
        for (;;) {
            ++runs;
            // The routine asks for its own stop while it is running. It is not resumed after its
            // next wait, so three frames still leave runs at 1.
            s->StopRoutine(self);
            co_await NextFrame{};
        }
    };
    self = s->StartRoutine(stopper());
    Frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(s->IsRoutineRunning(self));
}

TEST_F(RoutineTest, StaggeredGameTimeWaitsOnOneComponentEachEndOnTheFirstFramePastTheirTime) {
    // The pass skips a component until its earliest wait is over: waits begun later, shorter
    // ones behind longer ones and one begun from inside a routine must still end on time.
    std::vector<std::pair<std::string, int>> ends;
    auto* r = Make();
    auto wait = [&](std::string name, double seconds) -> Routine {
        co_await WaitForSeconds{seconds};
        // Stores the frame number, so the test can compare exact frames and not just the order of
        // the endings.
        ends.emplace_back(name, Time::frameCount);
    };
    auto chain = [&]() -> Routine {
        co_await WaitForSeconds{0.25};
        ends.emplace_back("chain", Time::frameCount);
        // Starts another wait on the same component while that component's routines are being
        // resumed.
        r->StartRoutine(wait("inner", 0.1));
        co_await WaitForSeconds{0.5};
        ends.emplace_back("chain again", Time::frameCount);
    };
    const int start = Time::frameCount;
    r->StartRoutine(wait("long", 1.0));
    r->StartRoutine(chain());
    Frames(6);  // 0.1 s in
    // Begun last but due first, at frame 9, ahead of the chain at 15 and the long wait at 60.
    r->StartRoutine(wait("short", 0.05));
    EXPECT_TRUE(r->HasRoutines());
    Frames(80);
    // At 1/60 s a frame: a wait of s seconds begun on frame f ends on frame f + ceil(60 s).
    const std::vector<std::pair<std::string, int>> expected{{"short", start + 6 + 3},
                                                            {"chain", start + 15},
                                                            {"inner", start + 15 + 6},
                                                            {"chain again", start + 15 + 30},
                                                            {"long", start + 60}};
    EXPECT_EQ(ends, expected);
    EXPECT_FALSE(r->HasRoutines());
}
