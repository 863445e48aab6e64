#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// One HTTP request. Certificate validation is always on for https.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;
};

/// The outcome of a request, as the game classifies it.
struct HttpResponse {
    enum class Result {
        ConnectionError,  ///< no answer: refused, unreachable, timed out, TLS failure
        Success,          ///< an answer with a 2xx status
        ProtocolError,    ///< an answer with any other status
    };
    Result result = Result::ConnectionError;
    long status = 0;
    std::string body;
    std::string error;  ///< human-readable cause; empty on success
};

/// Asynchronous HTTP: Send() returns at once; Poll(), called once per frame on the main thread,
/// advances transfers and calls completion handlers (on the main thread, inside Poll). Never
/// blocks a frame.
class HttpClient {
  public:
    using Handler = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;

    /// Starts a request; the handler runs exactly once from a later Poll() (unless cancelled).
    virtual uint64_t Send(HttpRequest request, Handler done) = 0;
    /// Advances transfers and delivers finished ones.
    virtual void Poll() = 0;
    /// Drops a request; its handler will not run.
    virtual void Cancel(uint64_t id) = 0;
    /// Requests sent and not yet delivered.
    virtual int InFlight() const = 0;

    /// The client the game uses: the one given to SetMain(), or else a process-wide
    /// CurlHttpClient created on first use. Main thread only.
    static HttpClient& Main();
    /// Makes `client` the main client (the app's, or a test double); the caller keeps
    /// ownership and must clear it (nullptr) before destroying it.
    static void SetMain(HttpClient* client);
};
