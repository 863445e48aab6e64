#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/FramePacer.h"

using namespace std::chrono_literals;

namespace {
using TimePoint = FramePacer::Clock::time_point;
const TimePoint kStart = TimePoint{} + 100s;
}  // namespace

TEST(FramePacerTest, ACapSpacesFramesByItsPeriodAndUnlimitedWaitsForNothing) {
    struct Case {
        int cap;
        FramePacer::Clock::duration period;
    };
    const Case cases[] = {{30, 33333333ns}, {60, 16666666ns}, {144, 6944444ns}, {0, 0ns}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        FramePacer pacer;
        pacer.SetCap(c.cap);
        TimePoint now = kStart;
        // Frames that take no time at all start one period after the other.
        for (int frame = 1; frame <= 3; ++frame) {
            const TimePoint next = pacer.NextFrameAt(now);
            EXPECT_NEAR(static_cast<double>((next - kStart).count()),
                        static_cast<double>((c.period * frame).count()), 2.0 * frame);
            now = next;
        }
    }
}

TEST(FramePacerTest, AFrameThatRanLongDoesNotBuyABurstOfFramesAfter) {
    FramePacer pacer;
    pacer.SetCap(50);  // 20 ms
    EXPECT_EQ(pacer.NextFrameAt(kStart), kStart + 20ms);
    // A frame that took 15 ms of its 20 waits only the rest.
    EXPECT_EQ(pacer.NextFrameAt(kStart + 35ms), kStart + 40ms);
    // A hitch of half a second: the next frame starts at once, and the pace goes on from there.
    const TimePoint late = kStart + 540ms;
    EXPECT_EQ(pacer.NextFrameAt(late), late);
    EXPECT_EQ(pacer.NextFrameAt(late), late + 20ms);
    // A new cap starts a new pace.
    pacer.SetCap(0);
    EXPECT_EQ(pacer.NextFrameAt(late + 25ms), late + 25ms);
}
