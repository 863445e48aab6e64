#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// The one logger: a line per event. The game's own diagnostic texts are passed as they stand,
/// so tests and tools can find them. Safe to call from any thread.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    /// Writes one line at info level.
    static void Info(std::string_view line);
    /// Writes one line at warning level (the only level above info the game uses).
    static void Warning(std::string_view line);
    /// Writes one line for faults of the program itself (bad data files, broken saves).
    static void Error(std::string_view line);

    /// Also appends every line to this file (created if missing). Empty path stops file output.
    static void SetFile(const std::string& path);
    /// Silences the console (tests keep captures only).
    static void SetConsole(bool on);

    /// Collects every line written while it lives; for tests.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        /// Lines seen so far, in order.
        std::vector<std::string> Lines() const;
        /// True when some line contains the text.
        bool Contains(std::string_view text) const;
        /// Number of lines containing the text.
        int Count(std::string_view text) const;

      private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<std::string> lines_;
    };

  private:
    static void Write(Level level, std::string_view line);
};
