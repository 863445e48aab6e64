#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/http/HttpClient.h"

namespace Quorvex::Network {

/// Handed unchanged from a request to its success callback.
using RequestContext = std::map<std::string, std::string>;
/// Called after a successful answer with the finished HTTP request (its answer body is read as
/// text) and the request's context.
using OnSuccessfulRequest =
    std::function<void(const HttpResponse& request, const RequestContext& context)>;

/// One call to the backend, queued on the network service and sent by it.
class Request {
  public:
    /// Stores the arguments and stamps LastRequestAttempt with the current time.
    Request(std::string path, nlohmann::ordered_json jBody, std::string method,
            OnSuccessfulRequest onSuccessDelegate = {},
            std::optional<RequestContext> context = std::nullopt);

    /// Appended to the backend base address; starts with "/".
    std::string Path;
    nlohmann::ordered_json Body;
    /// Every caller passes "POST".
    std::string Method;
    /// Engine real time (Time::realtimeSinceStartup) when the record was made or its latest
    /// send attempt began; LastRequestAttemptText() gives it as a local date and time.
    double LastRequestAttempt = 0.0;
    /// May be empty.
    OnSuccessfulRequest OnSuccessDelegate;
    /// May be absent; a callback is called only when a context is present.
    std::optional<RequestContext> Context;

    /// URL = base address + Path, the method, the JSON text of Body and the header
    /// "Content-Type: application/json".
    HttpRequest BuildHttpRequest() const;
    /// Stamps LastRequestAttempt with the current time (each send attempt).
    void UpdateLastRequestAttempt();
    /// LastRequestAttempt as a local "YYYY-MM-DD hh:mm:ss", for log lines.
    std::string LastRequestAttemptText() const;
};

}  // namespace Quorvex::Network
