#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backend/RecordStore.h"

/// What a designer balances by, counted from the stored events and A/B requests.
struct DashboardFigures {
    struct Level {
        long starts = 0, deaths = 0, continues = 0, quits = 0, completions = 0;
        long starsTotal = 0, starsCounted = 0;  ///< from a "stars" value, where an event has one
    };
    struct Option {
        long devices = 0;
        long interstitials = 0;  ///< "ad_impression" events of type "INTERSTITIAL"
    };
    struct Day {
        long sessions = 0;
        double secondsTotal = 0;  ///< first to last event of each session, by the device clock
    };
    /// (planet, level number) -> counts, in planet then level order.
    std::map<std::pair<std::string, int>, Level> levels;
    /// test name -> option -> devices and the interstitials they were shown.
    std::map<std::string, std::map<std::string, Option>> abTests;
    /// "YYYY-MM-DD" (the session's first event, UTC) -> sessions.
    std::map<std::string, Day> days;
    long events = 0;

    static DashboardFigures Count(const RecordStore& store);
};

/// The "/dashboard" page: tables of the figures and charts drawn here as SVG, no script.
class Dashboard {
  public:
    static std::string Page(const DashboardFigures& figures);
    /// True when `given` equals `expected`, in time independent of where they differ.
    static bool TokenMatches(const std::string& given, const std::string& expected);
};
