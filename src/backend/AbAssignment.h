#pragma once
#include <map>
#include <string>
#include <vector>

/// How the backend splits devices between the options of an A/B test.
class AbAssignment {
  public:
    /// The tests the backend knows without configuration:
    /// "04_2023_ads_lots_or_control" with "lots" and "control".
    static const std::map<std::string, std::vector<std::string>>& DefaultTests();
    /// The option this device sees in this test: a pure function of its inputs (the same on
    /// every run, machine and build), spread evenly over devices. "" when there are no options.
    static std::string Pick(const std::vector<std::string>& options, const std::string& deviceId,
                            const std::string& testName);
};
