/*
 * Supplies the local calendar date and converts dates to and from their stored text. Callers reach
 * the date through Current, which returns the replacement clock if one was set and otherwise a
 * single machine clock created on first use.
 */
#include "hub/DailyRewardClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {
// Not owned: a clock set here must stay alive until it is replaced or reset with nullptr.
const DailyRewardClock* current = nullptr;
}

std::chrono::year_month_day DailyRewardClock::Today() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, so 127 and 2 mean March 2027.
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

const DailyRewardClock& DailyRewardClock::Current() {
    static const DailyRewardClock machine;
    return current ? *current : machine;
}

void DailyRewardClock::SetCurrent(const DailyRewardClock* clock) {
    current = clock;
}

std::string DailyRewardClock::Format(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::optional<std::chrono::year_month_day> DailyRewardClock::Parse(const std::string& text) {
    // Exactly two digits, slash, two digits, slash, four digits.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    // With digits guaranteed, std::stoi below cannot throw, and signs or spaces such as "+3" are
    // refused.
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    unsigned month = static_cast<unsigned>(std::stoi(text.substr(0, 2)));
    unsigned day = static_cast<unsigned>(std::stoi(text.substr(3, 2)));
    int year = std::stoi(text.substr(6, 4));
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(day)};
    // Refuses well-formed text that names no real day, such as 02/30/2027.
    if (!date.ok()) return std::nullopt;
    return date;
}
