/*
 * Runs three endless routines around two queues and a connection flag. The first sends the front
 * request and waits for its outcome before taking the next. A request that finds no connection
 * moves to the failed queue, where the second routine holds it until its delay is over and then
 * puts it at the back of the send queue. The third pings the backend and sets the flag, which
 * CheckDisconnect reads but the sending routine does not.
 */
#include "network/NetworkService.h"

#include "platform/engine/SingleInstance.h"

#include <cmath>

#include "core/GameConfig.h"
#include "network/HttpExchange.h"
#include "network/HttpPump.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

namespace Quorvex::Network {

void NetworkService::Awake() {
    // The result is kept so that Start and OnDestroy do nothing on a copy that lost the claim;
    // otherwise it would start a second set of routines or reset the flags of the live service.
    isInstance_ = ClaimSingleInstance(this, Instance);
    if (isInstance_) HttpPump::Ensure();
}

void NetworkService::Start() {
    if (!isInstance_) return;
    StartRoutine(ProcessFailedRequestsRoutine());
    StartRoutine(ProcessRequestsInQueue());
    StartRoutine(PingServer());
    IsInitialized = true;
}

void NetworkService::OnDestroy() {
    if (!isInstance_) return;
    // The game never ends the service; tests start fresh with the initial flags.
    Instance = nullptr;
    IsConnected = true;
    InitialConnectionChecked = false;
    IsInitialized = false;
}

void NetworkService::AddRequestToQueue(Request request) {
    requestsQueue.push_back(std::move(request));
}

std::string NetworkService::BaseUrl() {
    if (GameConfig::Instance) return GameConfig::Instance->config.apiBaseUrl;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("GameConfig is not running; the backend address comes from \"backend_url\"");
    }
    return Settings::Get("backend_url");
}

int NetworkService::RetryWaitSeconds(double secondsSinceAttempt) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    long s = std::lrint(std::nearbyint(secondsSinceAttempt));
    return s < 10 ? static_cast<int>(10 - s) : 0;
}

Routine NetworkService::SendHttpRequest(Request request) {
    // Stamped before the wait for the answer, so the retry delay counts from the start of the
    // attempt. An attempt that took 10 seconds to fail has no delay left.
    request.UpdateLastRequestAttempt();
    HttpRequest http = request.BuildHttpRequest();
    http.timeoutSeconds = kRequestTimeoutSeconds;
    Log::Info("Trying to send request to " + request.Path + " with body " + http.body);
    auto exchange = HttpExchange::Send(std::move(http));
    WaitUntil answered{[exchange] { return exchange->Done(); }};
    co_await answered;

    const HttpResponse& response = exchange->Response();
    switch (response.result) {
        case HttpResponse::Result::ConnectionError:
            Log::Info("Network error: " + response.error);
            Log::Info("Adding request to the Queue Last attempt: " +
                      request.LastRequestAttemptText());
            failedRequestsQueue.push_back(std::move(request));
            break;
        case HttpResponse::Result::Success:
            Log::Info(response.body);
            if (request.Context && request.OnSuccessDelegate)
                request.OnSuccessDelegate(response, *request.Context);
            break;
        case HttpResponse::Result::ProtocolError:
            // The request ends here: it joins neither queue and its callback is not called.
            Log::Info("Protocol error is not handled");
            break;
    }
}

Routine NetworkService::ProcessRequestsInQueue() {
    for (;;) {
        if (requestsQueue.empty()) {
            co_await WaitForSecondsRealtime{0.1};
            continue;
        }
        Request head = std::move(requestsQueue.front());
        requestsQueue.pop_front();
        // The request has already left the queue, so this flag is what keeps SendQueueEmpty false
        // until the attempt is over.
        inFlight_ = true;
        co_await SendHttpRequest(std::move(head));
        inFlight_ = false;
    }
}

Routine NetworkService::ProcessFailedRequestsRoutine() {
    for (;;) {
        if (failedRequestsQueue.empty()) {
            co_await WaitForSecondsRealtime{1.0};
            continue;
        }
        Request head = std::move(failedRequestsQueue.front());
        failedRequestsQueue.pop_front();
        int wait = RetryWaitSeconds(Time::realtimeSinceStartup - head.LastRequestAttempt);
        if (wait > 0) {
            Log::Info("Previous attempt was less than 10 seconds ago. Waiting for " +
                      std::to_string(wait) + " seconds");
            // During this wait the request is in neither queue, and the failed requests behind it
            // wait as well, since this one routine takes them in order.
            co_await WaitForSecondsRealtime{static_cast<double>(wait)};
        }
        requestsQueue.push_back(std::move(head));
    }
}

Routine NetworkService::PingServer() {
    for (;;) {
        HttpRequest ping;
        ping.method = "GET";
        ping.url = BaseUrl() + "/ping";
        ping.timeoutSeconds = kPingTimeoutSeconds;
        auto exchange = HttpExchange::Send(std::move(ping));
        WaitUntil answered{[exchange] { return exchange->Done(); }};
        co_await answered;

        IsConnected = exchange->Response().result == HttpResponse::Result::Success;
        Log::Info(IsConnected ? "Ping succeeded" : "Ping failed");
        // Set after IsConnected, so code that finds this true reads the result of a finished ping
        // there and not the initial value.
        InitialConnectionChecked = true;
        if (IsConnected) {
            co_await WaitForSecondsRealtime{4.0};
            co_await WaitForSecondsRealtime{1.0};
        } else {
            co_await WaitForSecondsRealtime{1.0};
        }
    }
}

Routine NetworkService::CheckDisconnect(Prefab noConnectionError, Object* canvasPanel) {
    if (IsConnected) co_return;
    Ref<Object> message(Object::Instantiate(noConnectionError, canvasPanel));
    for (;;) {
        co_await WaitForSecondsRealtime{0.1};
        if (IsConnected) {
            // The message is looked up again through its Ref after the wait, and nothing is
            // destroyed if it is already gone.
            if (Object* shown = message.Get()) Object::Destroy(shown);
            co_return;
        }
    }
}

}  // namespace Quorvex::Network
