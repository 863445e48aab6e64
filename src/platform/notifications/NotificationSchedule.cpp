/*
 * Converts a schedule to JSON text and back, and puts that text on the disk. Save passes the
 * result of ToJson to WriteFileAtomically, which relies on a strict order: write, sync, close,
 * rename, sync the folder. Load reads the same keys that ToJson writes, so a key changed in one
 * must change in the other.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
using nlohmann::json;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if 10 of 25 go out, the pointer moves on by 10
        // and the loop asks for the other 15.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's own entry is on the disk.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path; its folder is the working directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported: the rename has already taken effect.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text,
                         std::optional<std::size_t> stopAfterBytes) {
    const std::string tmp = path + ".tmp";
    // O_TRUNC clears whatever an earlier cut-off write left under the temporary name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A limit beyond the text is clamped: 500 on a 200-byte text writes all 200, yet the call
    // still returns false below.
    const std::size_t size = stopAfterBytes ? std::min(*stopAfterBytes, text.size()) : text.size();
    bool ok = WriteAll(fd, text.data(), size);
    if (stopAfterBytes) {
        // Cut off like a killed process: the partial temporary file stays, nothing is renamed.
        ::close(fd);
        return false;
    }
    // The bytes must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs, and frees the descriptor, even when an earlier step
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

std::optional<NotificationSchedule> NotificationSchedule::Load(const std::string& path,
                                                               std::string& error) {
    NotificationSchedule s;
    std::ifstream in(path);
    if (!in) return s;  // nothing scheduled yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false argument turns parse exceptions off; bad syntax comes back as a discarded value
    // instead.
    json j = json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    try {
        // A missing list counts as empty, but at() throws on a missing field, so one incomplete
        // entry rejects the whole file.
        for (const json& c : j.value("channels", json::array())) {
            NotificationChannel ch;
            ch.id = c.at("id").get<std::string>();
            ch.name = c.at("name").get<std::string>();
            ch.description = c.at("description").get<std::string>();
            ch.importance = c.at("importance").get<int>();
            s.channels.push_back(ch);
        }
        for (const json& n : j.value("notifications", json::array())) {
            ScheduledNotification sn;
            sn.title = n.at("title").get<std::string>();
            sn.text = n.at("text").get<std::string>();
            sn.channelId = n.at("channel").get<std::string>();
            sn.fireTime = n.at("fireTime").get<int64_t>();
            s.notifications.push_back(sn);
        }
    } catch (const json::exception& e) {
        error = path + ": " + e.what();
        return std::nullopt;
    }
    return s;
}

std::string NotificationSchedule::ToJson() const {
    json j = json::object();
    // Set before the loop so that an empty schedule still writes the key, with an empty list.
    j["channels"] = json::array();
    for (const NotificationChannel& c : channels)
        j["channels"].push_back({{"id", c.id},
                                 {"name", c.name},
                                 {"description", c.description},
                                 {"importance", c.importance}});
    j["notifications"] = json::array();
    for (const ScheduledNotification& n : notifications)
        j["notifications"].push_back({{"title", n.title},
                                      {"text", n.text},
                                      {"channel", n.channelId},
                                      {"fireTime", n.fireTime}});
    return j.dump(2) + "\n";
}

bool NotificationSchedule::Save(const std::string& path,
                                std::optional<std::size_t> stopAfterBytes) const {
    return WriteFileAtomically(path, ToJson(), stopAfterBytes);
}
