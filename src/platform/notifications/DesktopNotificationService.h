#pragma once
#include <string>

#include "platform/notifications/LocalNotificationService.h"
#include "platform/notifications/NotificationSchedule.h"

/// The desktop scheduler: keeps the channels and pending notifications in a schedule file
/// (NotificationSchedule::kFileName in the data folder), rewritten atomically on every change,
/// so what was scheduled outlives the game and a kill never leaves half a file.
/// `orbit-raid-tools notifications` lists it. Nothing pops up on the desktop.
class DesktopNotificationService : public LocalNotificationService {
  public:
    /// Reads the schedule file at `path` (a broken one is logged and started over).
    explicit DesktopNotificationService(std::string path);

    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;

    const NotificationSchedule& Current() const { return schedule_; }

  private:
    void Write();

    std::string path_;
    NotificationSchedule schedule_;
};
