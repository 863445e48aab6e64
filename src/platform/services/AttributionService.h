#pragma once
#include <map>
#include <string>

class AttributionListener;

/// The attribution service seam: started with a developer key and an app identifier and a
/// listener for its callbacks, then told to start tracking. The desktop implementation writes
/// JSON lines to a log in the data folder.
class AttributionService {
  public:
    virtual ~AttributionService() = default;

    /// Configures the service; callbacks go to `listener` (which must outlive the service's
    /// use of it, or call Start again with nullptr) on the main thread.
    virtual void Start(const std::string& devKey, const std::string& appId,
                       AttributionListener* listener) = 0;
    /// Stops every callback to listener, including ones already on their way (call it before
    /// the listener goes away).
    virtual void RemoveListener(AttributionListener* listener) = 0;
    /// Begins tracking; conversion data (or its failure) is reported afterwards.
    virtual void StartTracking() = 0;
    /// The service's log function: one line with a tag and a message.
    virtual void Log(const std::string& tag, const std::string& message) = 0;

    /// Turns a callback's JSON object text into a map of its top-level members (strings as
    /// they stand, other values as JSON text). Text that is not a JSON object gives an empty
    /// map.
    static std::map<std::string, std::string> JsonToMap(const std::string& json);

    /// The service the game uses: the one given to SetMain(), else a process-wide
    /// DesktopAttributionService created on first use.
    static AttributionService& Main();
    /// Makes `service` the main one; the caller keeps ownership and clears it (nullptr) first.
    static void SetMain(AttributionService* service);
};
