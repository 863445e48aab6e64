/*
 * Records fatal signals and main-thread stalls as JSON lines in one file. Start opens the file and
 * installs the signal handler, then, if asked, hooks Heartbeat into the engine's input stage and
 * starts a watchdog thread. The watchdog compares the last beat with the clock about twice a
 * second. The mutex guards the stop flag, and the destructor uses it to end the thread before
 * unhooking.
 */
#include "platform/services/DesktopCrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"

namespace {
// Reached from the signal handler, which may only use async-signal-safe calls.
volatile sig_atomic_t crashFd = -1;

void OnFatalSignal(int sig) {
    if (crashFd >= 0) {
        char line[64] = "{\"kind\":\"crash\",\"signal\":";
        size_t n = std::strlen(line);
        char digits[12];
        int d = 0;
        // Digits come out lowest first and are copied backwards: 10 is stored as '0', '1' and
        // written as 10. It is done by hand because printf is not async-signal-safe.
        for (int v = sig; v > 0 && d < 11; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
        while (d > 0 && n < sizeof line - 3) line[n++] = digits[--d];
        line[n++] = '}';
        line[n++] = '\n';
        ssize_t ignored = write(crashFd, line, n);
        (void)ignored;
    }
    // SA_RESETHAND restored the default action: raising again ends the process as it would have.
    raise(sig);
}
}  // namespace

DesktopCrashReporter::DesktopCrashReporter(std::string path) : path_(std::move(path)) {}

DesktopCrashReporter::~DesktopCrashReporter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the watchdog cannot miss the wake-up between testing the
        // flag and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    // The hook captures this object, so it must not outlive it. The engine pointer is used only
    // while that engine is still the current one.
    if (hookEngine_ && Engine::Current() == hookEngine_) hookEngine_->RemoveHook(hookId_);
}

void DesktopCrashReporter::Start(const CrashReporterOptions& options) {
    if (started_) return;
    started_ = true;
    options_ = options;
    if (path_.empty()) path_ = DataFolder::File("crash_reports.jsonl");
    // Opened ahead and kept open, so the handler only has to write. Append mode puts its line
    // after those the watchdog adds through its own handle.
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Crash reporter: cannot open " + path_ + "; crashes are not recorded");
    } else {
        // Stored before the handlers are installed, so that a crash right after finds the file
        // ready.
        crashFd = fd;
        struct sigaction sa {};
        sa.sa_handler = OnFatalSignal;
        sa.sa_flags = SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &sa, nullptr);
    }
    if (options_.detectNotResponding) {
        // A first beat before the thread starts, so that the stall is measured from now.
        Heartbeat();
        // The frame loop beats; a frame that never ends stops the beats.
        if (Engine* engine = Engine::Current()) {
            hookEngine_ = engine;
            hookId_ = engine->AddHook(Engine::Stage::Input, [this] { Heartbeat(); });
        }
        watchdog_ = std::thread([this] { WatchdogLoop(); });
    }
}

void DesktopCrashReporter::Heartbeat() {
    lastBeat_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

bool DesktopCrashReporter::CheckNotResponding(SteadyTime now) {
    auto beat = SteadyTime(SteadyTime::duration(lastBeat_.load()));
    double stalled = std::chrono::duration<double>(now - beat).count();
    if (stalled < options_.notRespondingSeconds) {
        stallReported_ = false;
        return false;
    }
    if (!stallReported_) {
        stallReported_ = true;
        if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
            std::fprintf(f, "{\"kind\":\"not_responding\",\"seconds\":%.1f}\n", stalled);
            std::fclose(f);
        }
    }
    return true;
}

void DesktopCrashReporter::WatchdogLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Waking early does no harm: it only brings the next check forward.
        wake_.wait_for(lock, std::chrono::milliseconds(500));
        if (!stopping_) CheckNotResponding(std::chrono::steady_clock::now());
    }
}
