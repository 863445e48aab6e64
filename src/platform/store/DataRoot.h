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

    /// A folder chosen, or why none could be: `error` is one line naming every folder tried.
    struct Choice {
        std::string path;
        std::string error;  ///< empty when `path` is a readable folder
    };

    /// The first given of: the command line's option, the environment variable, the settings
    /// file's value (a folder named there is the one used, or an error); otherwise the first
    /// readable of the installed data beside the program (`<prefix>/share/orbit-raid` for
    /// `<prefix>/bin/orbit-raid`, wherever the prefix was unpacked) and the source tree's
    /// data/ built in. `program` and `builtIn` default to the running program and the built-in
    /// folder; tests pass their own.
    static Choice Find(const std::string& option, const std::string& setting);
    static Choice Find(const std::string& option, const std::string& setting,
                       const std::string& program, const std::string& builtIn);
    /// Find(...).path, readable or not.
    static std::string Choose(const std::string& option, const std::string& setting);
    /// At start: Find, say which folder plays, Set it; false with the error line when none.
    static bool Start(const std::string& option, const std::string& setting, std::string& error);

    /// The folder set at start; before that (tools, tests), Choose("", "").
    static const std::string& Path();
    static void Set(std::string path);
    /// Path() + "/" + relative.
    static std::string File(const std::string& relative);
    /// The running program's own file (/proc/self/exe); empty when it cannot be read.
    static std::string ProgramFile();
};
