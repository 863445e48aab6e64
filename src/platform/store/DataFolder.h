#pragma once
#include <string>

/// The game's one writable folder (saves, logs, databases). Nothing is written elsewhere.
class DataFolder {
  public:
    /// The folder, created on first use: the one set, else $XDG_DATA_HOME/orbit-raid, else
    /// ~/.local/share/orbit-raid.
    static const std::string& Path();
    /// Uses this folder from now on (created if missing).
    static void Set(const std::string& path);
    /// Path() + "/" + name.
    static std::string File(const std::string& name);
};
