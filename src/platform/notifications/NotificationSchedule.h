#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"

/// What the desktop scheduler holds: the registered channels and the pending notifications,
/// kept as one JSON file in the data folder.
struct NotificationSchedule {
    static constexpr const char* kFileName = "notifications.json";

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;

    /// The schedule in `path`; an empty one when the file is missing, nullopt (with `error`)
    /// when it cannot be read as a schedule.
    static std::optional<NotificationSchedule> Load(const std::string& path, std::string& error);
    /// The file's text.
    std::string ToJson() const;
    /// Replaces `path` as a whole: the text goes to a temporary file beside it, is flushed to
    /// the disk, and is renamed over the old file, so a kill at any moment leaves either the
    /// old schedule or the new one. `stopAfterBytes` cuts the write off after that many bytes
    /// of the temporary file and returns false, as a kill would (tests).
    bool Save(const std::string& path,
              std::optional<std::size_t> stopAfterBytes = std::nullopt) const;
};

/// Writes `text` over `path` by way of `path` + ".tmp": write, fsync, rename, fsync the folder.
/// False, with the old file untouched, when any step fails or `stopAfterBytes` cuts it off.
bool WriteFileAtomically(const std::string& path, const std::string& text,
                         std::optional<std::size_t> stopAfterBytes = std::nullopt);
