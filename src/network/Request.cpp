/*
 * Holds one backend call and builds the HTTP request from it on demand. Building leaves the record
 * unchanged, so the same record can be built and sent again after a failed attempt. The base
 * address is looked up at each build and is not stored in the record.
 */
#include "network/Request.h"

#include "core/TimeUtils.h"
#include "network/NetworkService.h"
#include "platform/engine/Time.h"

namespace Quorvex::Network {

Request::Request(std::string path, nlohmann::ordered_json jBody, std::string method,
                 OnSuccessfulRequest onSuccessDelegate, std::optional<RequestContext> context)
    : Path(std::move(path)),
      Body(std::move(jBody)),
      Method(std::move(method)),
      LastRequestAttempt(Time::realtimeSinceStartup),
      OnSuccessDelegate(std::move(onSuccessDelegate)),
      Context(std::move(context)) {}

HttpRequest Request::BuildHttpRequest() const {
    HttpRequest http;
    http.method = Method;
    http.url = NetworkService::BaseUrl() + Path;
    // Replace, not throw, on text that is not UTF-8: a bad string must not stop the game.
    http.body = Body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    http.headers.emplace_back("Content-Type", "application/json");
    return http;
}

void Request::UpdateLastRequestAttempt() {
    LastRequestAttempt = Time::realtimeSinceStartup;
}

std::string Request::LastRequestAttemptText() const {
    // The stamp is engine time, so it is turned into UTC first and then into local time.
    return TimeUtils::LocalDateTime(TimeUtils::UtcAt(LastRequestAttempt));
}

}  // namespace Quorvex::Network
