#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

/// The come-back reminders. Each completed level (its stage-rewards panel), looks purchase or
/// weapon purchase replaces the whole series: every earlier reminder is cancelled and up to ten
/// are scheduled, from 2 to 348 hours ahead. No instance: every call is on the class.
class NotificationsController {
  public:
    using Template = std::map<std::string, std::string>;

    static constexpr const char* kChannelKey = "android_notifications_channel";
    static constexpr const char* kChannelId = "default_channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 3;

    /// The three reminder templates ("title", "androidText", "iosText", "iosSubtitle"), built
    /// on first use in a run with the selected planet's name, which then stays for the run.
    static const std::vector<Template>& defaultNotifications();

    /// Cancels and schedules the whole series (all at once), then waits a frame. Start it
    /// with StartRoutine and let it run; nothing waits on it.
    static Routine RescheduleAllNotifications();
    /// The series itself, at once (what the routine does in its first step).
    static void RescheduleNow();
    /// Cancels every reminder and registers the channel the first time.
    static void CancelAllAndCreateChannelIfNecessary();
    /// Schedules template `n` `timeDelta` hours from now.
    static void CreateNotification(const Template& n, int timeDelta);
    /// Schedules one reminder `hoursFromNow` hours from now; only the title and the text
    /// delivered on this device (`androidText`) are used.
    static void CreateNotification(const std::string& title, const std::string& iosText,
                                   const std::string& androidText, const std::string& iosSubtitle,
                                   int hoursFromNow);

    /// Forgets the templates, so the next use builds them again (a new run in one process).
    static void StartNewRun();
};
