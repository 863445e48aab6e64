#pragma once
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"

/// Test double: records every call in order and keeps what is scheduled now.
class RecordingNotificationService : public LocalNotificationService {
  public:
    /// "cancel_all", "register:<id>", "schedule:<title>", in call order.
    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;

    void CancelAll() override {
        calls.push_back("cancel_all");
        scheduled.clear();
    }
    void RegisterChannel(const NotificationChannel& channel) override {
        calls.push_back("register:" + channel.id);
        channels.push_back(channel);
    }
    void Schedule(const ScheduledNotification& notification) override {
        calls.push_back("schedule:" + notification.title);
        scheduled.push_back(notification);
    }
};
