#pragma once
#include <cstdint>
#include <string>

/// One analytics event as the backend stored it.
struct StoredEvent {
    int64_t id = 0;          ///< arrival order, starting at 1
    std::string receivedAt;  ///< UTC, "YYYY-MM-DDThh:mm:ss.mmmZ"
    std::string name;        ///< the event's "name"
    std::string deviceId;    ///< the device's "unique_id"
    std::string body;        ///< the request body exactly as received
};
