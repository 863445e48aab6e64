/*
 * Holds the notification schedule in memory and mirrors it to one file. The constructor loads it,
 * and each change saves the whole schedule through Write; a failed save is logged and the change
 * stays in memory.
 */
#include "platform/notifications/DesktopNotificationService.h"

#include <algorithm>

#include "platform/engine/Log.h"

DesktopNotificationService::DesktopNotificationService(std::string path) : path_(std::move(path)) {
    std::string error;
    if (auto loaded = NotificationSchedule::Load(path_, error))
        schedule_ = std::move(*loaded);
    else
        Log::Warning("Notification schedule unreadable, starting empty: " + error);
}

// Registered channels are kept.
void DesktopNotificationService::CancelAll() {
    schedule_.notifications.clear();
    Write();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto& list = schedule_.channels;
    // Dropping the old entry first keeps one channel per id, with the newest settings, at the end
    // of the list.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const NotificationChannel& c) { return c.id == channel.id; }),
               list.end());
    list.push_back(channel);
    Write();
}

void DesktopNotificationService::Schedule(const ScheduledNotification& notification) {
    schedule_.notifications.push_back(notification);
    Write();
}

void DesktopNotificationService::Write() {
    if (!schedule_.Save(path_)) Log::Warning("Could not write the notification schedule " + path_);
}
