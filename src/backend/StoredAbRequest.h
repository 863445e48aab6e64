#pragma once
#include <cstdint>
#include <string>

/// One A/B-test request as the backend stored it, with the option it answered.
struct StoredAbRequest {
    int64_t id = 0;          ///< arrival order, starting at 1
    std::string receivedAt;  ///< UTC, "YYYY-MM-DDThh:mm:ss.mmmZ"
    std::string testName;
    std::string deviceId;
    std::string option;  ///< the option answered; empty when the test was unknown
    std::string body;    ///< the request body exactly as received
};
