#pragma once
#include <deque>
#include <string>

#include "network/Request.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Quorvex::Network {

/// The game's only way to its backend: a FIFO of requests sent one at a time, a queue of
/// requests that failed for want of a connection (sent again, without limit, no sooner than
/// about 10 s after their previous attempt began), a ping every few seconds, and the connection
/// gate that holds scene changes while the backend cannot be reached. One long-lived instance,
/// created by the boot; every wait is in real time.
class NetworkService : public Component {
  public:
    using OnSuccessfulRequest = Quorvex::Network::OnSuccessfulRequest;

    /// The live service, or nullptr.
    static inline NetworkService* Instance = nullptr;
    /// Result of the most recent ping; true until a ping fails.
    static inline bool IsConnected = true;
    /// True once the first ping has finished, whatever its result.
    static inline bool InitialConnectionChecked = false;
    /// True once the service's three routines have been started.
    static inline bool IsInitialized = false;

    /// Requests waiting to be sent, in order.
    std::deque<Request> requestsQueue;
    /// Requests whose last attempt found no connection.
    std::deque<Request> failedRequestsQueue;

    /// Send attempt and ping time-outs in seconds.
    static constexpr double kRequestTimeoutSeconds = 10.0;
    static constexpr double kPingTimeoutSeconds = 5.0;

    /// Claims Instance (a second copy destroys itself); survives scene changes.
    void Awake() override;
    /// Starts the failed-request, queue and ping routines, then sets IsInitialized.
    void Start() override;
    /// The instance gives up Instance and resets the class-wide flags.
    void OnDestroy() override;

    /// Appends a request to the send queue (main thread).
    void AddRequestToQueue(Request request);
    /// True while a queued request is being sent.
    bool RequestInFlight() const { return inFlight_; }
    /// True when nothing waits in the send queue and nothing is being sent (requests that
    /// failed for want of a connection wait in their own queue and are not counted).
    bool SendQueueEmpty() const { return requestsQueue.empty() && !inFlight_; }

    /// The connection gate, run and awaited by callers before they load a scene: ends at once
    /// while connected; otherwise shows a copy of noConnectionError under canvasPanel and checks
    /// every 0.1 s of real time, removing the copy and ending once a ping has succeeded.
    /// Pass a named Prefab: g++ 12 destroys a temporary inside a co_await operand twice.
    static Routine CheckDisconnect(Prefab noConnectionError, Object* canvasPanel);
    /// Success callback of A/B-test requests: stores the option of context["testName"] from
    /// the answer {"option_to_show": {"name": ...}} and logs "ab_" + test + option to app
    /// analytics. An answer that cannot be read leaves the default, with one log line.
    static void AbTestRequestSuccess(const HttpResponse& request, const RequestContext& context);

    /// The backend base address: GameConfig::Instance->config.apiBaseUrl, else (with one log
    /// line) the "backend_url" setting.
    static std::string BaseUrl();
    /// Seconds a failed request still waits before going back to the send queue, given the
    /// seconds since its attempt began (rounded half to even); 0 means at once.
    static int RetryWaitSeconds(double secondsSinceAttempt);

  private:
    Routine SendHttpRequest(Request request);
    Routine ProcessRequestsInQueue();
    Routine ProcessFailedRequestsRoutine();
    Routine PingServer();

    bool isInstance_ = false;
    bool inFlight_ = false;
};

}  // namespace Quorvex::Network
