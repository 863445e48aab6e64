/*
 * Connects the A/B channel to the backend. Plug() registers this object as the sender and
 * subscribes to answers, RequestOptions() queues one POST for each test name, and LogAnswer()
 * turns an answer into an analytics event. Unplug() undoes both registrations and has to run
 * before this object goes away, because the channel holds a plain pointer to it.
 */
#include "analytics/AbTestRequests.h"

#include "analytics/ProductAnalytics.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"

namespace Quorvex::ProductAnalytics {

using Quorvex::Network::NetworkService;
using Quorvex::Network::Request;

void AbTestRequests::Plug() {
    AbTestChannel::sender = this;
    answers_ = AbTestChannel::OptionReceived.Subscribe(&AbTestRequests::LogAnswer);
}

void AbTestRequests::Unplug() {
    // Another sender may have taken the channel since Plug(), and it must stay registered.
    if (AbTestChannel::sender == this) AbTestChannel::sender = nullptr;
    answers_.Reset();
}

bool AbTestRequests::CountryKnown() const {
    return ProductAnalytics::Instance && !ProductAnalytics::Instance->deviceCountry.empty();
}

void AbTestRequests::RequestOptions(const std::vector<std::string>& testNames) {
    ProductAnalytics* analytics = ProductAnalytics::Instance;
    NetworkService* network = NetworkService::Instance;
    if (!analytics || !network) {
        Log::Warning(std::string("A/B options not requested: ") +
                     (analytics ? "the network service" : "product analytics") + " is not running");
        return;
    }
    // There is no wait for the country here; DeviceInfo() writes null while it is unknown, so
    // callers can ask CountryKnown() first.
    for (const std::string& test : testNames) {
        nlohmann::ordered_json body;
        body["name"] = test;
        body["device"] = analytics->DeviceInfo();
        network->AddRequestToQueue(Request("/api/ab-test/v2", std::move(body), "POST",
                                           &NetworkService::AbTestRequestSuccess,
                                           Quorvex::Network::RequestContext{{"testName", test}}));
    }
}

void AbTestRequests::LogAnswer(const std::string& testName, const std::string& option) {
    // Test and option are joined without a separator: "offer" and "b" give "ab_offerb".
    if (NetworkService::Instance)
        NetworkService::Instance->StartRoutine(
            CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("ab_" + testName +
                                                                         option));
}

}  // namespace Quorvex::ProductAnalytics
