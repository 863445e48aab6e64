#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// A notification channel as the device registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// 3 is the device's default importance.
    int importance = 3;
};

/// One scheduled reminder: what it says, on which channel, and when it fires (seconds since
/// 1970-01-01 00:00:00 UTC; shown in local time).
struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string channelId;
    int64_t fireTime = 0;
};

/// The device's local-notification seam: reminders the game schedules that outlive the app.
/// The game never checks an outcome; scheduling is fire-and-forget.
class LocalNotificationService {
  public:
    virtual ~LocalNotificationService() = default;

    /// Cancels every notification the app has scheduled.
    virtual void CancelAll() = 0;
    /// Registers a channel (a second registration of the same id replaces the first).
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules one notification.
    virtual void Schedule(const ScheduledNotification& notification) = 0;

    /// The service the game uses (set by the app; tests set a double). Until one is set, a
    /// service that drops everything, like a device with notifications turned off.
    static LocalNotificationService& Main();
    static void SetMain(LocalNotificationService* service);
    static bool HasMain();
};
