#pragma once
#include <map>
#include <string>

/// Run settings as text: filled by the app from the command line, then the environment, then
/// the config file, then defaults (earlier sources win). Main thread, read mostly.
/// Keys in use: "backend_url", "geolocation_url", "attribution_dev_key", "attribution_app_id",
/// "ads_ready", "data_dir", "huge_pages", "tracking_consent_required".
class Settings {
  public:
    /// The value, or fallback when unset or empty.
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback);
    static bool GetBool(const std::string& key, bool fallback);
    /// Sets a value unless a source that wins has set it already (force overrides).
    static void Set(const std::string& key, const std::string& value, bool force = true);
    static bool Has(const std::string& key);
    static void Clear();
    static const std::map<std::string, std::string>& All();
};
