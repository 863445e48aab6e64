#pragma once
#include <chrono>
#include <optional>
#include <string>

/// The local calendar date the daily reward counts in. The running game reads the machine's
/// local date; tests put a fixed clock in its place and move it across midnights and months.
class DailyRewardClock {
  public:
    virtual ~DailyRewardClock() = default;
    /// Today in local time (time of day dropped).
    virtual std::chrono::year_month_day Today() const;

    /// The clock in use (the machine's unless another was set).
    static const DailyRewardClock& Current();
    /// nullptr goes back to the machine's clock.
    static void SetCurrent(const DailyRewardClock* clock);

    /// "MM/dd/yyyy" as written in the en-US culture: "03/01/2027".
    static std::string Format(std::chrono::year_month_day date);
    /// The exact inverse of Format; nullopt for anything else (also impossible dates).
    static std::optional<std::chrono::year_month_day> Parse(const std::string& text);
};

/// A clock that says what it is told.
class FixedDailyRewardClock : public DailyRewardClock {
  public:
    explicit FixedDailyRewardClock(std::chrono::year_month_day today) : today_(today) {}
    std::chrono::year_month_day Today() const override { return today_; }
    void Set(std::chrono::year_month_day today) { today_ = today; }
    void AdvanceDays(int days) { today_ = std::chrono::sys_days(today_) + std::chrono::days(days); }

  private:
    std::chrono::year_month_day today_;
};
