#pragma once
#include <memory>
#include <string>

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "platform/services/AttributionService.h"

/// Attribution on the desktop, where there are no install campaigns: every call becomes one
/// JSON line in a log file (by default DataFolder::File("attribution.jsonl")). Tracking reports
/// an organic install as conversion data ({"install_type": "organic", "first_launch": ...},
/// first_launch true when the log did not exist before this run), or a failure when the
/// developer key is not 22 letters and digits. The key itself is never written.
class DesktopAttributionService : public AttributionService {
  public:
    /// An empty path means DataFolder::File("attribution.jsonl"), resolved at first use.
    explicit DesktopAttributionService(std::string path = "");

    void Start(const std::string& devKey, const std::string& appId,
               AttributionListener* listener) override;
    void RemoveListener(AttributionListener* listener) override;
    /// Posts the conversion callback to the main thread (it arrives on the next frame).
    void StartTracking() override;
    void Log(const std::string& tag, const std::string& message) override;

    /// A developer key is 22 ASCII letters and digits.
    static bool IsValidDevKey(const std::string& key);
    const std::string& Path();

  private:
    void Write(const nlohmann::ordered_json& line);
    void Deliver(std::function<void(AttributionListener&)> call);

    std::string path_;
    std::string appId_;
    bool keyValid_ = false;
    bool started_ = false;
    bool firstLaunch_ = false;
    // Shared with callbacks in flight, so a removed listener is never called.
    std::shared_ptr<AttributionListener*> listener_ =
        std::make_shared<AttributionListener*>(nullptr);
};
