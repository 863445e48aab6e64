#pragma once
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/BackendOptions.h"
#include "backend/RecordStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

/// The backend: answers the game's HTTP API (on 127.0.0.1 unless told otherwise) from its own
/// thread (and a small pool for requests), and keeps what arrives in an SQLite file or, for several
/// processes behind one address, a PostgreSQL database. Nothing in its memory decides an
/// answer: the A/B option comes from the store.
///   GET  "/ping"                 200 {"status":"ok"}
///   POST "/api/analytics/event"  validates the envelope, stores it; 200, or 400 {"error":...}
///   POST "/api/ab-test/v2"       the device's stable option: {"option_to_show":{"name":..},
///                                "device_identifier":..}; 400 on a bad body, 404 unknown test
///   GET  "/geo/country"          the configured country name as plain text
///   GET  "/dashboard"            the figures a designer balances by, as a page of SVG charts
/// Tests drive the switches (down, delay, forced status) from their own thread while requests
/// are answered; every public method may be called from any one controlling thread.
class LocalBackend {
  public:
    LocalBackend();
    /// Stops serving and closes the file.
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    /// Opens the store and starts listening; returns once requests are being answered. False,
    /// with one log line saying why, when the file cannot be opened, the port cannot be bound
    /// or the backend already runs.
    bool Start(const BackendOptions& options);
    /// Stops listening, waits for answers in progress (delayed ones end at once with 503) and
    /// closes the store. Safe to call twice.
    void Stop();
    /// True while the listener is up (false while SetDown(true) holds).
    bool IsRunning() const;

    /// "http://HOST:PORT" (127.0.0.1 when listening on every address); empty before Start()
    /// and after Stop().
    std::string BaseUrl() const;
    /// The bound port (kept while down, so the backend comes back where it was); 0 when
    /// stopped.
    int Port() const { return port_; }

    /// down: stop listening, so clients get "connection refused"; up again: listen on the same
    /// port. False (and a log line) when the port cannot be taken back.
    bool SetDown(bool down);
    /// Holds answers back this many seconds from their arrival; applies at once to answers
    /// already held, so SetDelay(0) releases them.
    void SetDelay(double seconds);
    /// Requests that have arrived and are being held back by the delay right now.
    int HeldRequests() const;
    /// Answers every request for `path` with `status` and {"error":...}; 0 clears it.
    void SetErrorStatus(const std::string& path, int status);

    /// What arrived; readable while the backend runs (a closed store once stopped).
    const RecordStore& Store() const { return *store_; }

  private:
    using Handler = void (LocalBackend::*)(const httplib::Request&, httplib::Response&);

    bool Listen(int port);
    void Halt();
    void Route(httplib::Server& server);
    bool Intercept(const std::string& path, httplib::Response& res);

    void HandlePing(const httplib::Request& req, httplib::Response& res);
    void HandleEvent(const httplib::Request& req, httplib::Response& res);
    void HandleAbTest(const httplib::Request& req, httplib::Response& res);
    void HandleCountry(const httplib::Request& req, httplib::Response& res);
    void HandleDashboard(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool started_ = false;
    std::string host_ = "127.0.0.1";
    std::string dashboardToken_;

    // Read by the answering threads.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool halting_ = false;
    double delay_ = 0;
    int held_ = 0;
    std::map<std::string, int> errorStatus_;
    std::map<std::string, std::vector<std::string>> abTests_;
    std::string country_;
};
