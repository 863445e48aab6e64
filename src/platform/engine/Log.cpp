/*
 * Sends each line to the console, an optional file and any live captures, all under one mutex, so
 * lines from different threads do not mix. Captures register themselves on construction and leave
 * on destruction. Each also has its own mutex, taken after the shared one when writing and alone
 * when reading.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

namespace {
struct LogState {
    std::mutex mutex;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<Log::Capture*> captures;
};
LogState& State() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogState s;
    return s;
}
const char* LevelName(Log::Level l) {
    switch (l) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(Level::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(Level::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(Level::Error, line);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    // An empty path just closes the current file. A file that cannot be opened leaves file logging
    // off, without an error to the caller.
    if (!path.empty()) {
        s.file = std::make_unique<std::ofstream>(path, std::ios::app);
        if (!*s.file) s.file.reset();
    }
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        std::FILE* out = level == Level::Info ? stdout : stderr;
        // The length is passed explicitly because a string_view need not end in a null character.
        if (level == Level::Info)
            std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
        else
            std::fprintf(out, "%s: %.*s\n", LevelName(level), static_cast<int>(line.size()),
                         line.data());
        // Flushed line by line, so the latest output is not left in a buffer if the process dies.
        std::fflush(out);
    }
    if (s.file) {
        // Millisecond stamps, so a load time can be read off the log.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::tm tm{};
        gmtime_r(&now.tv_sec, &tm);
        char seconds[24], stamp[32];
        std::strftime(seconds, sizeof seconds, "%Y-%m-%dT%H:%M:%S", &tm);
        // Whole milliseconds, cut rather than rounded: 45,999,999 nanoseconds prints as .045.
        std::snprintf(stamp, sizeof stamp, "%s.%03ldZ", seconds, now.tv_nsec / 1000000);
        *s.file << stamp << ' ' << LevelName(level) << ' ' << line << '\n';
        s.file->flush();
    }
    for (Capture* c : s.captures) {
        std::lock_guard cl(c->mutex_);
        // Captures store the bare text, without level or time stamp.
        c->lines_.emplace_back(line);
    }
}

Log::Capture::Capture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Waits for a write in progress, so Write does not reach a capture that is already gone.
    std::erase(s.captures, this);
}

std::vector<std::string> Log::Capture::Lines() const {
    // Returns a copy, which stays valid while other threads go on logging.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Log::Capture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
// text matches every line.
int Log::Capture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}
