/*
 * Prints the channels and pending reminders stored in a schedule file, with each reminder's local
 * time and its distance from now. Run loads the file from the data folder, settles one reference
 * time for the whole list, sorts a copy by fire time and formats each line with HoursFromNow.
 * Nothing is written back.
 */
#include "tools/NotificationsTool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/TimeUtils.h"
#include "platform/notifications/NotificationSchedule.h"

void NotificationsTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand("notifications",
                                  "List the reminders scheduled in a data folder, soonest first");
    command_->add_option("--data-dir", dataDir_, "Data folder holding the schedule")->required();
    command_->add_option("--now", now_, "Count hours from this time (seconds since 1970, UTC)");
}

bool NotificationsTool::Chosen() const {
    return command_ && command_->parsed();
}

// Both times are in seconds. A gap of 5400 gives "in 1.5 h", 7200 gives "in 2 h" and -1800 gives
// "0.5 h ago". The direction comes from the unrounded value, so one minute past reads "0 h ago".
std::string NotificationsTool::HoursFromNow(int64_t fireTime, int64_t now) {
    const double hours = static_cast<double>(fireTime - now) / 3600.0;
    // Whole hours print bare; anything else to a tenth.
    const double tenths = std::round(std::fabs(hours) * 10.0) / 10.0;
    char number[32];
    if (tenths == std::floor(tenths))
        std::snprintf(number, sizeof number, "%.0f", tenths);
    else
        std::snprintf(number, sizeof number, "%.1f", tenths);
    return hours >= 0.0 ? std::string("in ") + number + " h" : std::string(number) + " h ago";
}

int NotificationsTool::Run(std::ostream& out, std::ostream& err) const {
    const std::string path = dataDir_ + "/" + NotificationSchedule::kFileName;
    std::string error;
    std::optional<NotificationSchedule> schedule = NotificationSchedule::Load(path, error);
    if (!schedule) {
        err << error << "\n";
        return 1;
    }
    // A time given with --now replaces the system clock, which makes the hours repeatable.
    const int64_t now = now_ ? *now_
                             : std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    for (const NotificationChannel& c : schedule->channels)
        out << "channel " << c.id << " \"" << c.name << "\" (" << c.description << ", importance "
            << c.importance << ")\n";
    std::vector<ScheduledNotification> list = schedule->notifications;
    // The stable sort keeps reminders with equal fire times in the order of the file.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    out << list.size() << " scheduled\n";
    for (const ScheduledNotification& n : list) {
        const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(n.fireTime));
        out << TimeUtils::LocalDateTime(at) << "\t" << HoursFromNow(n.fireTime, now) << "\t"
            << n.title << "\t" << n.text << "\n";
    }
    return 0;
}
