#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/http/HttpClient.h"

/// HttpClient over libcurl's multi interface. Send() only queues an easy handle; all input and
/// output happen inside Poll(), which never waits on a socket, so a frame is never blocked.
/// Certificate validation is on, redirects are not followed, signals are not used (safe with
/// threads). Not thread-safe: create, use and destroy it on the main thread.
class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    /// Drops every transfer still running; their handlers do not run.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    /// Queues the request and returns its id (never 0). A request libcurl cannot even start
    /// (bad method, out of memory) still gets its handler, with ConnectionError, from Poll().
    uint64_t Send(HttpRequest request, Handler done) override;
    /// Advances every transfer without waiting and runs the handlers of finished ones, in the
    /// order they finished. Handlers may call Send() or Cancel(). Returns at once when idle.
    void Poll() override;
    /// Stops the transfer (or drops its undelivered outcome); its handler will not run.
    void Cancel(uint64_t id) override;
    /// Transfers running plus outcomes waiting for delivery.
    int InFlight() const override;

  private:
    struct Transfer;
    struct Finished {
        uint64_t id;
        Handler done;
        HttpResponse response;
    };

    void Collect();
    static HttpResponse Outcome(Transfer& transfer, int code);

    void* multi_ = nullptr;  // CURLM*, kept opaque so users need no curl headers
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> running_;
    std::deque<Finished> finished_;    // done, waiting for the next Poll
    std::deque<Finished> delivering_;  // being handed out by the current Poll
    bool polling_ = false;
};
