#pragma once
#include <nlohmann/json.hpp>
#include <string>

/// Checks the bodies the game posts before the backend stores them, so a faulty client shows
/// up as a 400 with the reason instead of as a bad row.
class EnvelopeValidator {
  public:
    /// Checks an analytics envelope {"device", "session", "event"}: every key present with its
    /// JSON type ("country" may be null; "level_numer" is an integer, other event values are
    /// strings), "event.name" not empty, "device_time_utc" as YYYY-MM-DDThh:mm:ss and the time
    /// zones as [-]hh:mm:ss. Returns "" when valid, else one short line naming the key.
    static std::string CheckEnvelope(const nlohmann::json& body);
    /// Checks a device object on its own (the A/B request carries one); `where` prefixes the
    /// key names in the message ("device").
    static std::string CheckDevice(const nlohmann::json& device, const std::string& where);
};
