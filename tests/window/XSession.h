#pragma once
// What the window test needs around the game: an X server of its own (Xvfb), the game as a
// child process whose log lines are collected, and Xlib to look at and work its window from
// outside as a window manager or the player would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace xsession {

using Seconds = std::chrono::duration<double>;
// Generous: the suite runs many programs at once, and a software-drawn window is slow.
constexpr Seconds kPatience{60.0};

/// Waits until the condition holds, looking again every few milliseconds; false after the
/// patience ran out (the condition is asked once more at the end).
inline bool WaitUntil(const std::function<bool()>& condition, Seconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

/// The path of a program found on PATH, or empty.
inline std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

/// A child process, ended (SIGTERM, then SIGKILL) when this goes unless it ended by itself.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Kill(); }

    /// Starts program with args and the extra environment; its stdout and stderr go to
    /// outputFd (when >= 0), keepFd stays open in the child.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env, int outputFd,
               int keepFd = -1) {
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            if (outputFd >= 0) {
                dup2(outputFd, 1);
                dup2(outputFd, 2);
            }
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != keepFd) close(fd);
            for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        return true;
    }
    pid_t Pid() const { return pid_; }
    /// The exit code once it ended by itself (-signal when killed); nullopt while running.
    std::optional<int> Ended() {
        if (exitCode_ || pid_ <= 0) return exitCode_;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return exitCode_;
    }
    void Kill() {
        if (pid_ <= 0 || Ended()) return;
        kill(pid_, SIGTERM);
        if (!WaitUntil([this] { return Ended().has_value(); }, Seconds(5.0))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

/// Xvfb on a display number it chose itself (-displayfd), and a connection to it.
class XServer {
  public:
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    XServer() = default;
    ~XServer() {
        if (display_) XCloseDisplay(display_);
        server_.Kill();
    }

    /// Starts the server with one screen of width x height; false with Error() set.
    bool Start(const std::string& xvfb, int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return Fail("no pipe");
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const int quiet = open("/dev/null", O_WRONLY);  // its start-up chatter is no news
        const bool started = server_.Start(xvfb,
                                           {"-displayfd", std::to_string(fds[1]), "-screen", "0",
                                            screen, "-nolisten", "tcp", "-noreset"},
                                           {}, quiet, fds[1]);
        close(fds[1]);
        if (quiet >= 0) close(quiet);
        if (!started) {
            close(fds[0]);
            return Fail("Xvfb could not be started");
        }
        // Xvfb writes its display number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, static_cast<int>(kPatience.count() * 1000)) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return Fail("Xvfb did not say its display number");
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) return Fail("cannot connect to Xvfb at " + name_);
        XSetErrorHandler([](Display*, XErrorEvent* e) {
            lastError() = e->error_code;
            return 0;
        });
        return true;
    }
    Display* Dpy() const { return display_; }
    Window Root() const { return DefaultRootWindow(display_); }
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }
    /// The last X error code once every request so far was answered (0: none); reading
    /// clears it.
    int TakeError() const {
        XSync(display_, False);
        return std::exchange(lastError(), 0);
    }

  private:
    static int& lastError() {
        static int e = 0;
        return e;
    }
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    Child server_;
    Display* display_ = nullptr;
    std::string name_;
    std::string error_;
};

/// The real game in a window on the X server, its output collected line by line.
class Game {
  public:
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game() = default;
    ~Game() {
        child_.Kill();
        if (reader_.joinable()) reader_.join();
    }

    bool Start(const std::string& program, const std::string& display,
               const std::vector<std::string>& args,
               std::vector<std::pair<std::string, std::string>> env = {}) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // The suite runs everything else on SDL's dummy drivers; this run is the real window.
        env.push_back({"DISPLAY", display});
        env.push_back({"SDL_VIDEODRIVER", "x11"});
        env.push_back({"SDL_AUDIODRIVER", "dummy"});
        // In a sanitized build the X11 and GL driver libraries leak small blocks at exit from
        // code they have already unloaded, so no suppression can name them; the game's own
        // code is leak-checked by the headless runs of the suite.
        if (const char* asan = std::getenv("ASAN_OPTIONS"); asan && *asan)
            env.push_back({"ASAN_OPTIONS", std::string(asan) + ":detect_leaks=0"});
        const bool started = child_.Start(program, args, env, fds[1]);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            return false;
        }
        reader_ = std::thread([this, fd = fds[0]] {
            FILE* in = fdopen(fd, "r");
            char line[8192];
            while (in && fgets(line, sizeof line, in)) {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.emplace_back(line);
            }
            if (in) fclose(in);
        });
        return true;
    }
    pid_t Pid() const { return child_.Pid(); }
    std::optional<int> Ended() { return child_.Ended(); }

    /// The first line holding the text from line `from` on, once it is there; nullopt after
    /// the patience (or when the game ended without it).
    std::optional<std::string> WaitForLine(const std::string& text, size_t from = 0) {
        std::optional<std::string> found;
        WaitUntil([&] {
            std::lock_guard<std::mutex> lock(mutex_);
            for (size_t i = from; i < lines_.size(); ++i)
                if (lines_[i].find(text) != std::string::npos) {
                    found = lines_[i];
                    return true;
                }
            return false;
        });
        return found;
    }
    size_t LineCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }
    /// The whole output so far (for failure messages).
    std::string Output() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string out;
        for (const std::string& l : lines_) out += l;
        return out;
    }

  private:
    Child child_;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace xsession
