#pragma once
#include <string>

/// The authored data folder the game reads: records, maps, sprites and the kit all come from
/// this one folder, so a checked copy of the data is what plays. The only place that decides
/// which folder that is.
class DataRoot {
  public:
    /// The environment variable that names the folder.
    static constexpr const char* kEnvironment = "ORBIT_DATA_ROOT";
    /// The settings file's key that names the folder.
    static constexpr const char* kSettingKey = "data_root";

    /// The folder a run uses, first given of: the command line's option, the environment
    /// variable, the settings file's value, the folder built in (the source tree's data/).
    static std::string Choose(const std::string& option, const std::string& setting);
    /// The folder set at start; before that (tools, tests), Choose("", "").
    static const std::string& Path();
    static void Set(std::string path);
    /// Path() + "/" + relative.
    static std::string File(const std::string& relative);
};
