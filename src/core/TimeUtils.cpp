/*
 * Turns engine real-time readings into UTC dates by adding the elapsed seconds to one shared
 * anchor, a pair of an engine reading and the wall-clock time that belongs to it. The query
 * methods pass through EnsureAnchor, which takes the pair on first use, while Pin overwrites it
 * directly. The text helpers work only from their arguments and leave the anchor alone.
 */
#include "core/TimeUtils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/engine/Time.h"

namespace {
struct Anchor {
    bool set = false;
    double real = 0.0;
    TimeUtils::TimePoint wall;
};
Anchor anchor;

// Re-anchored when the real-time clock starts over (a new engine), so time never runs back.
void EnsureAnchor() {
    double now = Time::realtimeSinceStartup;
    // A pinned reading that lies ahead of the clock also counts as a restart, so the pin is
    // replaced at the next query.
    if (!anchor.set || now < anchor.real) {
        anchor.set = true;
        anchor.real = now;
        anchor.wall = std::chrono::system_clock::now();
    }
}

std::string Format(TimeUtils::TimePoint t, bool utc, const char* pattern) {
    std::time_t secs =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm tm{};
    if (utc)
        gmtime_r(&secs, &tm);
    else
        localtime_r(&secs, &tm);
    char text[40];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}
}  // namespace

void TimeUtils::Pin(double realtimeSinceStartup, TimePoint utc) {
    anchor.set = true;
    anchor.real = realtimeSinceStartup;
    anchor.wall = utc;
}

TimeUtils::TimePoint TimeUtils::UtcAt(double realtimeSinceStartup) {
    EnsureAnchor();
    // Negative for a reading before the anchor: anchored at 10.0, a reading of 7.5 gives the wall
    // time minus 2.5 s.
    auto offset = std::chrono::duration<double>(realtimeSinceStartup - anchor.real);
    return anchor.wall + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset);
}

TimeUtils::TimePoint TimeUtils::UtcNow() {
    return UtcAt(Time::realtimeSinceStartup);
}

int32_t TimeUtils::GetUnixTime() {
    auto secs = std::chrono::floor<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
    return static_cast<int32_t>(secs);
}

std::string TimeUtils::IsoUtc(TimePoint t) {
    return Format(t, true, "%Y-%m-%dT%H:%M:%S");
}

std::string TimeUtils::LocalDateTime(TimePoint t) {
    return Format(t, false, "%Y-%m-%d %H:%M:%S");
}

std::string TimeUtils::UtcOffsetText(long offsetSeconds) {
    long a = std::labs(offsetSeconds);
    char text[24];
    // The sign comes from the argument because labs removed it: -19800 gives a = 19800 and
    // "-05:30:00".
    std::snprintf(text, sizeof text, "%s%02ld:%02ld:%02ld", offsetSeconds < 0 ? "-" : "", a / 3600,
                  a / 60 % 60, a % 60);
    return text;
}
