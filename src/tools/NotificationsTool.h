#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

/// `notifications --data-dir DIR [--now UNIX]`: lists the reminders scheduled in a data
/// folder's notification schedule, soonest first, with their fire times (local time, and
/// hours from now), titles and texts, after the registered channels.
class NotificationsTool {
  public:
    void Attach(CLI::App& app);
    bool Chosen() const;
    /// Prints the list; 0 when the schedule could be read (also when empty), else 1.
    int Run(std::ostream& out, std::ostream& err) const;

    /// "in 12 h", "in 11.5 h", "0.3 h ago": hours between now and the fire time.
    static std::string HoursFromNow(int64_t fireTime, int64_t now);

  private:
    CLI::App* command_ = nullptr;
    std::string dataDir_;
    std::optional<int64_t> now_;
};
