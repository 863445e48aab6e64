#pragma once
#include <string>
#include <vector>

#include "core/AbTestChannel.h"
#include "platform/engine/Event.h"

namespace Quorvex::ProductAnalytics {

/// Product analytics' side of the A/B options: the requests carry its device object and go out
/// on the network service's queue, and each answer is logged as the app-analytics event
/// "ab_" + test + option, started on the network service's object.
class AbTestRequests : public AbTestChannel::Sender {
  public:
    /// Becomes the channel's sender and starts listening for answers.
    void Plug();
    /// Leaves the channel (only if it is still this sender) and stops listening.
    void Unplug();

    bool CountryKnown() const override;
    void RequestOptions(const std::vector<std::string>& testNames) override;

  private:
    static void LogAnswer(const std::string& testName, const std::string& option);
    Subscription answers_;
};

}  // namespace Quorvex::ProductAnalytics
