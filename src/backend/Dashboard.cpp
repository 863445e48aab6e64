/*
 * Turns stored events and A/B requests into figures and renders them as one HTML page.
 * DashboardFigures::Count reads the store and fills the per-level, per-option and per-day tallies;
 * Dashboard::Page only formats those tallies, so it needs no store. BarChart and Cell build the
 * markup and escape the text they are given. TokenMatches stands apart and compares an access
 * token with the expected one.
 */
#include "backend/Dashboard.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

namespace {
using nlohmann::json;

// Both quote characters are replaced because the markup here puts attributes in single quotes and
// text may hold either. Working character by character keeps the "&" of an entity just written
// from being escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Fixed(double v, int digits = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// "YYYY-MM-DDThh:mm:ss" (already checked on arrival) -> seconds since 1970.
long long UtcSeconds(const std::string& t) {
    std::tm tm{};
    // Fewer than six fields read gives 0, which is the start of 1970.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
        return 0;
    // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the server's own zone.
    return static_cast<long long>(timegm(&tm));
}

// Picked by series index modulo 5, so a sixth series would repeat the first colour.
const char* const kColours[] = {"#3b7dd8", "#d8513b", "#e0a526", "#3ba55c", "#8a4fd8"};

// Grouped vertical bars, one group per label, one bar per series, with a legend under the
// title; bars narrow so the chart stays within a page's width.
std::string BarChart(const std::string& title, const std::vector<std::string>& series,
                     const std::vector<std::pair<std::string, std::vector<double>>>& groups) {
    const double height = 160, top = 48, bottom = 52, left = 40, most_width = 1100;
    // At least 1, so a chart without groups does not divide by zero below.
    const double count = static_cast<double>(std::max<size_t>(groups.size(), 1));
    const double bars = static_cast<double>(series.size());
    // Each group takes one extra bar's width as a gap. With 5 series, 30 groups give 1060 / 30 / 6
    // = 5.9 per bar, while 3 groups would give 58.9 and are held to 14. The lower limit of 3 takes
    // priority over the page width.
    const double barWidth = std::clamp((most_width - left) / count / (bars + 1), 3.0, 14.0);
    const double groupWidth = barWidth * (bars + 1);
    const double width = std::max(360.0, left + groupWidth * count + 20);
    // Starting at 1 keeps the scale from dividing by zero when all values are 0.
    double most = 1;
    for (const auto& [label, values] : groups)
        for (double v : values) most = std::max(most, v);
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' role='img' width='" +
                      Fixed(width, 0) + "' height='" + Fixed(top + height + bottom, 0) +
                      "'><title>" + Escape(title) + "</title>";
    svg += "<text x='4' y='16' font-size='13' font-weight='bold'>" + Escape(title) + "</text>";
    double lx = 4;
    for (size_t s = 0; s < series.size(); ++s) {
        svg += "<rect x='" + Fixed(lx) + "' y='24' width='10' height='10' fill='" +
               kColours[s % 5] + "'/><text x='" + Fixed(lx + 13) + "' y='33' font-size='11'>" +
               Escape(series[s]) + "</text>";
        // Text width is estimated at 6.5 per byte, as nothing here can measure it: "deaths"
        // advances 13 + 39 + 14 = 66.
        lx += 13 + 6.5 * static_cast<double>(series[s].size()) + 14;
    }
    svg += "<text x='4' y='" + Fixed(top + 8, 0) + "' font-size='10'>" + Fixed(most, 0) +
           "</text><line x1='" + Fixed(left - 4, 0) + "' y1='" + Fixed(top, 0) + "' x2='" +
           Fixed(width, 0) + "' y2='" + Fixed(top, 0) + "' stroke='#eee'/>";
    svg += "<line x1='" + Fixed(left - 4, 0) + "' y1='" + Fixed(top + height, 0) + "' x2='" +
           Fixed(width, 0) + "' y2='" + Fixed(top + height, 0) + "' stroke='#888'/>";
    double x = left;
    for (const auto& [label, values] : groups) {
        // A group must not hold more values than there are series, since the same index looks up
        // the series name for the tooltip.
        for (size_t s = 0; s < values.size(); ++s) {
            // SVG's y axis points down, so a bar starts at the baseline minus its height. A value
            // of 5 with a maximum of 10 is 80 high and starts at y = 48 + 160 - 80 = 128.
            double h = values[s] / most * height;
            svg += "<rect x='" + Fixed(x + barWidth * static_cast<double>(s)) + "' y='" +
                   Fixed(top + height - h) + "' width='" + Fixed(barWidth - 1) + "' height='" +
                   Fixed(h) + "' fill='" + kColours[s % 5] + "'><title>" +
                   Escape(label + " " + series[s] + ": " + Fixed(values[s], 0)) + "</title></rect>";
        }
        const std::string ty = Fixed(top + height + 10);
        svg += "<text x='" + Fixed(x) + "' y='" + ty + "' font-size='9' transform='rotate(45 " +
               Fixed(x) + "," + ty + ")'>" + Escape(label) + "</text>";
        x += groupWidth;
    }
    return svg + "</svg>";
}

// Planets in the game's order, then any other name.
int PlanetRank(const std::string& planet) {
    static const char* const order[] = {"GREEN_PLANET", "FROZEN_PLANET", "LAVA_PLANET"};
    for (int i = 0; i < 3; ++i)
        if (planet == order[i]) return i;
    // Unlisted planets share this rank, so their order among themselves is up to the sort in Page.
    return 3;
}

// Escapes both the key and the value, so callers pass raw text; escaping beforehand would show
// entities on the page.
std::string Cell(const std::string& key, const std::string& value) {
    return "<td data-key='" + Escape(key) + "'>" + Escape(value) + "</td>";
}
}  // namespace

// Makes two passes: the A/B requests first, because crediting an interstitial needs the option its
// device was given.
DashboardFigures DashboardFigures::Count(const RecordStore& store) {
    DashboardFigures f;
    // A device's option per test; the latest answer on record wins (they agree anyway).
    std::map<std::string, std::map<std::string, std::string>> optionOf;  // device -> test -> option
    for (const StoredAbRequest& r : store.ListAbRequests())
        if (!r.option.empty()) optionOf[r.deviceId][r.testName] = r.option;
    // optionOf holds one option per device and test, so a device that asked ten times still counts
    // once.
    for (const auto& [device, tests] : optionOf)
        for (const auto& [test, option] : tests) ++f.abTests[test][option].devices;

    struct Span {
        long long first = 0, last = 0;
        std::string day;
    };
    std::map<std::string, Span> sessions;
    for (const StoredEvent& e : store.ListEvents()) {
        // The false argument turns off exceptions: unreadable text yields a discarded value, which
        // fails the object test and is skipped.
        json body = json::parse(e.body, nullptr, false);
        // On a non-const body, [] adds a null for a missing key, so an absent event and one of the
        // wrong type are both skipped here.
        if (!body.is_object() || !body["event"].is_object()) continue;
        ++f.events;
        const json& event = body["event"];
        const std::string time = event.value("device_time_utc", "");
        if (body["session"].is_object() && body["session"]["unique_id"].is_string()) {
            long long at = UtcSeconds(time);
            // try_emplace leaves a known session untouched, and only a new one starts with first
            // and last at this event.
            auto [it, fresh] = sessions.try_emplace(body["session"]["unique_id"], Span{at, at, ""});
            // Events may be stored out of order. If 00:01 is read before 23:59 of the previous
            // evening, the start moves back and the session's day moves with it.
            if (fresh || at < it->second.first) {
                it->second.first = at;
                it->second.day = time.substr(0, 10);
            }
            it->second.last = std::max(it->second.last, at);
        }
        if (e.name == "ad_impression" && event.value("ad_type", "") == "INTERSTITIAL") {
            auto device = optionOf.find(e.deviceId);
            // The impression is credited to the device's option in every test it takes part in; a
            // device without an option on record adds nothing.
            if (device != optionOf.end())
                for (const auto& [test, option] : device->second)
                    ++f.abTests[test][option].interstitials;
            continue;
        }
        if (!event.contains("planet_name") || !event["level_numer"].is_number_integer()) continue;
        // [] creates the level on first sight, so an event whose name matches none of the branches
        // below can still produce a row of zeros.
        Level& level = f.levels[{event.value("planet_name", ""), event["level_numer"].get<int>()}];
        if (e.name == "start_level")
            ++level.starts;
        else if (e.name == "die_level")
            ++level.deaths;
        else if (e.name == "restore_health_level")
            ++level.continues;
        else if (e.name == "quit_level")
            ++level.quits;
        else if (e.name == "complete_level") {
            ++level.completions;
            auto stars = event.find("stars");
            // Stars arrive as text. They have their own count, so completions without the value do
            // not pull the average down: 3 and 2 stars over three completions average 2.50.
            if (stars != event.end() && stars->is_string()) {
                level.starsTotal += std::atol(stars->get_ref<const std::string&>().c_str());
                ++level.starsCounted;
            }
        }
    }
    for (const auto& [id, span] : sessions) {
        Day& day = f.days[span.day];
        ++day.sessions;
        // A session with a single event adds 0 seconds but still counts in the day's average.
        day.secondsTotal += static_cast<double>(span.last - span.first);
    }
    return f;
}

bool Dashboard::TokenMatches(const std::string& given, const std::string& expected) {
    // With no token configured nothing matches, not even an empty given one.
    if (expected.empty()) return false;
    // Every byte of the longer one is looked at; the lengths are folded into the verdict.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    // Bytes past the shorter end read as 0, so a token followed by a zero byte would look equal;
    // that is why the lengths already went into diff.
    size_t n = std::max(given.size(), expected.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        // Differences are gathered with OR and the loop has no early exit, so the position of a
        // mismatch does not change the number of steps.
        diff |= static_cast<unsigned char>(a ^ b);
    }
    return diff == 0;
}

// Each section fills its bars and its table rows in one loop and appends them afterwards, because
// the chart comes before the table on the page.
std::string Dashboard::Page(const DashboardFigures& f) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Orbit Raid dashboard</title>"
        "<style>body{font-family:sans-serif;margin:16px;color:#222}table{border-collapse:"
        "collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:"
        "right}th{background:#f0f0f0}td:first-child,td:nth-child(2){text-align:left}"
        "section{margin-bottom:18px}</style></head><body>";
    html += "<h1>Orbit Raid dashboard</h1><p>Events on record: <b data-key='events'>" +
            std::to_string(f.events) + "</b></p>";

    // Levels: where players give up.
    html += "<section id='levels'><h2>Levels</h2>";
    std::vector<std::pair<std::string, std::vector<double>>> levelBars;
    std::string rows;
    std::vector<std::pair<std::pair<std::string, int>, DashboardFigures::Level>> levels(
        f.levels.begin(), f.levels.end());
    // The map orders planets by name, which puts FROZEN_PLANET ahead of GREEN_PLANET. Sorting by
    // rank alone corrects that, and stability preserves the ascending levels within a planet and
    // keeps unlisted planets from mixing.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return PlanetRank(a.first.first) < PlanetRank(b.first.first);
    });
    for (const auto& [key, l] : levels) {
        const std::string id = key.first + "/" + std::to_string(key.second);
        // "LAVA_PLANET" becomes "LAVA"; without the suffix find returns npos and the whole name
        // stays.
        const std::string shortName = key.first.substr(0, key.first.find("_PLANET"));
        // These five values must keep the order of the series names passed to BarChart below,
        // which pairs them by position.
        levelBars.push_back({shortName + " " + std::to_string(key.second),
                             {double(l.starts), double(l.deaths), double(l.continues),
                              double(l.quits), double(l.completions)}});
        rows +=
            "<tr>" + Cell(id + ":planet", key.first) +
            Cell(id + ":level", std::to_string(key.second)) +
            Cell(id + ":starts", std::to_string(l.starts)) +
            Cell(id + ":deaths", std::to_string(l.deaths)) +
            Cell(id + ":continues", std::to_string(l.continues)) +
            Cell(id + ":quits", std::to_string(l.quits)) +
            Cell(id + ":completions", std::to_string(l.completions)) +
            Cell(id + ":stars",
                 l.starsCounted ? Fixed(double(l.starsTotal) / double(l.starsCounted), 2) : "n/a") +
            "</tr>";
    }
    html += BarChart("Per planet and level",
                     {"starts", "deaths", "continues", "quits", "completions"}, levelBars);
    html +=
        "<table><tr><th>planet</th><th>level</th><th>starts</th><th>deaths</th>"
        "<th>continues</th><th>quits</th><th>completions</th><th>average stars</th></tr>" +
        rows + "</table></section>";

    // The A/B split and the interstitials each option was shown.
    html += "<section id='ab'><h2>A/B tests</h2>";
    for (const auto& [test, options] : f.abTests) {
        std::vector<std::pair<std::string, std::vector<double>>> bars;
        std::string abRows;
        for (const auto& [option, o] : options) {
            bars.push_back({option, {double(o.devices), double(o.interstitials)}});
            const std::string id = test + "/" + option;
            abRows +=
                "<tr>" + Cell(id + ":test", test) + Cell(id + ":option", option) +
                Cell(id + ":devices", std::to_string(o.devices)) +
                Cell(id + ":interstitials", std::to_string(o.interstitials)) +
                Cell(id + ":per_device",
                     o.devices ? Fixed(double(o.interstitials) / double(o.devices), 2) : "0") +
                "</tr>";
        }
        html += BarChart(test, {"devices", "interstitials"}, bars);
        html +=
            "<table><tr><th>test</th><th>option</th><th>devices</th><th>interstitials</th>"
            "<th>per device</th></tr>" +
            abRows + "</table>";
    }
    html += "</section>";

    // Sessions per day and how long they last.
    html += "<section id='sessions'><h2>Sessions</h2>";
    std::vector<std::pair<std::string, std::vector<double>>> dayBars;
    std::string dayRows;
    // Keys written as YYYY-MM-DD sort as text in date order, so the map already gives the days
    // chronologically.
    for (const auto& [day, d] : f.days) {
        double average = d.sessions ? d.secondsTotal / double(d.sessions) : 0;
        // Both series share one scale: with 10 sessions averaging 300 s as the chart's maximum,
        // the sessions bar is 10 / 300 * 160 = 5.3 high.
        dayBars.push_back({day, {double(d.sessions), average}});
        dayRows += "<tr>" + Cell(day + ":day", day) +
                   Cell(day + ":sessions", std::to_string(d.sessions)) +
                   Cell(day + ":average_seconds", Fixed(average, 1)) + "</tr>";
    }
    html += BarChart("Sessions per day", {"sessions", "average seconds"}, dayBars);
    html += "<table><tr><th>day (UTC)</th><th>sessions</th><th>average length (s)</th></tr>" +
            dayRows + "</table></section></body></html>";
    return html;
}
