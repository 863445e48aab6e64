#pragma once
#include <chrono>
#include <cstdint>
#include <string>

/// Dates and times for analytics and network logs. "Now" follows the engine's real-time clock
/// (Time::realtimeSinceStartup) from a wall-clock anchor taken on first use, so it is the
/// machine's time in the game and moves with the stepped clock in tests.
class TimeUtils {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Whole seconds from 1970-01-01 00:00:00 UTC to now (fraction dropped), 32-bit.
    static int32_t GetUnixTime();
    /// The current UTC time.
    static TimePoint UtcNow();
    /// The UTC time at an engine real-time reading (seconds since startup).
    static TimePoint UtcAt(double realtimeSinceStartup);

    /// Pins the anchor: at engine real time `realtimeSinceStartup` the UTC time is `utc`
    /// (tests and repeatable headless runs). Kept until the real-time clock starts over.
    static void Pin(double realtimeSinceStartup, TimePoint utc);

    /// "YYYY-MM-DDThh:mm:ss" in UTC (24-hour clock, no fraction, no zone).
    static std::string IsoUtc(TimePoint t);
    /// "YYYY-MM-DD hh:mm:ss" in local time, for log lines.
    static std::string LocalDateTime(TimePoint t);
    /// An offset from UTC as [-]hh:mm:ss ("03:00:00", "-05:00:00", "00:00:00").
    static std::string UtcOffsetText(long offsetSeconds);
};
