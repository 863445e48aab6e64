/*
 * Holds the program's one notification service as a plain pointer and hands out a fallback that
 * ignores each call while that pointer is null.
 */
#include "platform/notifications/LocalNotificationService.h"

namespace {
class DroppingNotifications : public LocalNotificationService {
  public:
    void CancelAll() override {}
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(const ScheduledNotification&) override {}
};
DroppingNotifications fallback;
LocalNotificationService* current = nullptr;
}  // namespace

LocalNotificationService& LocalNotificationService::Main() {
    return current ? *current : fallback;
}
// Ownership stays with the caller; passing null brings the fallback back.
void LocalNotificationService::SetMain(LocalNotificationService* service) {
    current = service;
}
bool LocalNotificationService::HasMain() {
    return current != nullptr;
}
