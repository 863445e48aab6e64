/*
 * Runs the HTTP server the game talks to: analytics events, A/B options, a country lookup, a ping
 * and a dashboard. Start opens the record store, copies the switches and calls Listen, which
 * accepts on a background thread and answers on a pool. Routed requests pass Intercept first,
 * which may hold or refuse them, and then reach a handler that checks the body, stores it and
 * answers. Halt ends only the listening, so SetDown can go away and return on the same port with
 * the store still open, while Stop closes the store as well. mutex_ guards the switches and the
 * held count but not host_, port_, server_ or started_, so starting and stopping belong to one
 * controlling thread.
 */
#include "backend/LocalBackend.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "backend/AbAssignment.h"
#include "backend/Dashboard.h"
#include "backend/EnvelopeValidator.h"
#include "backend/EventStore.h"
#include "platform/engine/Log.h"

namespace {
using nlohmann::json;
bool IsLoopback(const std::string& host) {
    return host.rfind("127.", 0) == 0 || host == "localhost" || host == "::1";
}
// 1 MiB, or 1048576 bytes; the library refuses a larger body before a handler sees it.
constexpr size_t kMaxBodyBytes = 1u << 20;

void Refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(json{{"error", why}}.dump(), "application/json");
}
// The store could not keep what arrived. An error status would make the game drop the request
// for good; an answer cut short is a failed transfer, which it queues and sends again later.
// The status line still says 503 for clients that read it.
void CutShort(httplib::Response& res, const std::string& why) {
    Log::Error("Local backend: " + why + "; the answer is cut short so the client retries");
    res.status = 503;
    // Announces 64 bytes and then delivers none, so the client sees the body end before its
    // Content-Length. The exact figure does not matter as long as it is above zero.
    res.set_content_provider(64, "application/json",
                             [](size_t, size_t, httplib::DataSink&) { return false; });
}
}  // namespace

// An unopened store stands in until Start, so store_ is not null when Stop runs on a backend that
// was never started.
LocalBackend::LocalBackend() : store_(std::make_unique<EventStore>()) {}
LocalBackend::~LocalBackend() {
    Stop();
}

bool LocalBackend::Start(const BackendOptions& options) {
    // started_ stays true while SetDown has the server away, so Start is refused then too.
    if (started_) {
        Log::Error("Local backend: already running on " + BaseUrl());
        return false;
    }
    // Opened before any member changes, so a failure here leaves the earlier settings alone.
    auto store = RecordStore::Open(options.dbPath);
    if (!store) return false;
    host_ = options.host.empty() ? "127.0.0.1" : options.host;
    dashboardToken_ = options.dashboardToken;
    store_ = std::move(store);
    {
        std::lock_guard lock(mutex_);
        delay_ = options.delaySeconds;
        errorStatus_ = options.errorStatusForPath;
        abTests_ = AbAssignment::DefaultTests();
        // Laid over the defaults: a test with the same name has its option list replaced, and a
        // new name is added.
        for (const auto& [name, list] : options.abTestOptions) abTests_[name] = list;
        country_ = options.country;
    }
    if (!Listen(options.port)) {
        store_->Close();
        return false;
    }
    started_ = true;
    Log::Info("Local backend listening on " + BaseUrl());
    return true;
}

void LocalBackend::Stop() {
    // Must come before the store closes: Halt returns once the workers have finished, so no
    // handler is still using the store.
    Halt();
    store_->Close();
    started_ = false;
    port_ = 0;
}

bool LocalBackend::IsRunning() const {
    return server_ && server_->is_running();
}

std::string LocalBackend::BaseUrl() const {
    if (port_ <= 0) return "";
    std::string host = host_ == "0.0.0.0" ? "127.0.0.1" : host_;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port_);
}

bool LocalBackend::SetDown(bool down) {
    if (!started_) return false;
    if (down) {
        Halt();
        return true;
    }
    // Coming back uses the port that was really bound, even if Start was given 0, so the address
    // clients hold stays valid. If the server is already up this changes nothing and returns true.
    return server_ || Listen(port_);
}

void LocalBackend::SetDelay(double seconds) {
    {
        std::lock_guard lock(mutex_);
        delay_ = seconds;
    }
    // Wakes the held requests so they measure their wait against the new delay.
    wake_.notify_all();
}

int LocalBackend::HeldRequests() const {
    std::lock_guard lock(mutex_);
    return held_;
}

// Status 0 removes the override. The path must equal the string registered in Route, as Intercept
// looks it up unchanged.
void LocalBackend::SetErrorStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    if (status == 0)
        errorStatus_.erase(path);
    else
        errorStatus_[path] = status;
}

bool LocalBackend::Listen(int port) {
    auto server = std::make_unique<httplib::Server>();
    // Plain address reuse: coming back after SetDown must not wait out TIME_WAIT, and unlike
    // the library's default (port reuse) no second server can share our port.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // One request per connection: an idle kept-alive connection would hold Stop() for seconds.
    server->set_keep_alive_max_count(1);
    server->set_payload_max_length(kMaxBodyBytes);
    // Delayed requests occupy their worker while they wait, so eight of them keep everything else
    // queued, pings included.
    server->new_task_queue = [] { return new httplib::ThreadPool(8); };
    Route(*server);

    // With port 0 the system picks a free port and the call returns it; both branches report
    // failure as -1.
    int bound = port == 0 ? server->bind_to_any_port(host_)
                          : (server->bind_to_port(host_, port) ? port : -1);
    if (bound <= 0) {
        Log::Error("Local backend: cannot listen on " + host_ + ":" + std::to_string(port));
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Cleared before the accept thread starts, or the first requests after a SetDown would be
        // refused as stopping.
        halting_ = false;
    }
    port_ = bound;
    server_ = std::move(server);
    // The thread uses a plain pointer, which stays valid because Halt joins it before releasing
    // the server. The wait below gives up after 10000 rounds of 500 microseconds, about 5 seconds.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it (it starts at once).
    for (int i = 0; i < 10000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    return true;
}

void LocalBackend::Halt() {
    if (!server_) return;
    {
        std::lock_guard lock(mutex_);
        // Set and announced before stop(), because requests sleeping in Intercept would otherwise
        // sit out their whole delay and the join would wait for them.
        halting_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

// The wrappers copy the handler and path because they outlive this call, and they hold this, so
// the backend must outlive the server.
void LocalBackend::Route(httplib::Server& server) {
    auto route = [this](Handler handler, const std::string& path) {
        return [this, handler, path](const httplib::Request& req, httplib::Response& res) {
            if (!Intercept(path, res)) (this->*handler)(req, res);
        };
    };
    server.Get("/ping", route(&LocalBackend::HandlePing, "/ping"));
    server.Post("/api/analytics/event", route(&LocalBackend::HandleEvent, "/api/analytics/event"));
    server.Post("/api/ab-test/v2", route(&LocalBackend::HandleAbTest, "/api/ab-test/v2"));
    server.Get("/geo/country", route(&LocalBackend::HandleCountry, "/geo/country"));
    server.Get("/dashboard", route(&LocalBackend::HandleDashboard, "/dashboard"));
}

// Returns true when it has already written the answer and the handler must not run. Stopping takes
// precedence over a forced status.
bool LocalBackend::Intercept(const std::string& path, httplib::Response& res) {
    using Clock = std::chrono::steady_clock;
    const auto arrived = Clock::now();
    // Reads delay_, so it may only be called with the lock held. Example: a request held for 10 s
    // has waited 3 s; lowering the delay to 5 releases it 2 s later, lowering it to 1 releases it
    // at once.
    auto releaseAt = [&] {
        return arrived +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay_));
    };
    std::unique_lock lock(mutex_);
    ++held_;
    // The delay is read again on every wake-up, so a changed switch applies to held answers.
    while (!halting_ && delay_ > 0 && Clock::now() < releaseAt())
        wake_.wait_until(lock, releaseAt());
    --held_;
    if (halting_) {
        Refuse(res, 503, "backend is stopping");
        return true;
    }
    auto forced = errorStatus_.find(path);
    if (forced != errorStatus_.end()) {
        Refuse(res, forced->second, "forced error status");
        return true;
    }
    return false;
}

void LocalBackend::HandlePing(const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"ok"})", "application/json");
}

void LocalBackend::HandleCountry(const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    res.set_content(country_, "text/plain");
}

void LocalBackend::HandleEvent(const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    std::string why =
        body.is_discarded() ? "body is not JSON" : EnvelopeValidator::CheckEnvelope(body);
    if (!why.empty()) {
        Log::Warning("Local backend: refused analytics event: " + why);
        Refuse(res, 400, why);
        return;
    }
    // CheckEnvelope has established that these keys exist and are strings; get_ref throws on any
    // other type. Both references point into body.
    const auto& name = body["event"]["name"].get_ref<const std::string&>();
    const auto& device = body["device"]["unique_id"].get_ref<const std::string&>();
    // Stores the text exactly as it arrived, not a re-serialised copy.
    if (!store_->AddEvent(name, device, req.body)) {
        CutShort(res, "could not store the event");
        return;
    }
    res.set_content(R"({"status":"stored"})", "application/json");
}

void LocalBackend::HandleAbTest(const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    std::string why;
    // The order matters: each test relies on the ones before it, so no key is read before the body
    // is known to be an object that has it.
    if (body.is_discarded())
        why = "body is not JSON";
    else if (!body.is_object())
        why = "body must be a JSON object";
    else if (!body.contains("name") || !body["name"].is_string() ||
             body["name"].get_ref<const std::string&>().empty())
        why = "\"name\" must be a non-empty string";
    else if (!body.contains("device"))
        why = "missing key \"device\"";
    else
        why = EnvelopeValidator::CheckDevice(body["device"], "device");
    if (!why.empty()) {
        Log::Warning("Local backend: refused A/B request: " + why);
        Refuse(res, 400, why);
        return;
    }

    const auto& test = body["name"].get_ref<const std::string&>();
    const auto& device = body["device"]["unique_id"].get_ref<const std::string&>();
    std::vector<std::string> options;
    {
        // Copies the list so the lock is not held during the database work.
        std::lock_guard lock(mutex_);
        auto it = abTests_.find(test);
        if (it != abTests_.end()) options = it->second;
    }
    // The hash proposes; the store keeps the first answer a device got, for every process.
    std::string option = AbAssignment::Pick(options, device, test);
    // An empty pick skips the assignment, because the store uses an empty result to signal
    // failure.
    if (!option.empty()) {
        option = store_->AssignOption(test, device, option);
        if (option.empty()) {
            CutShort(res, "could not assign an A/B option");
            return;
        }
    }
    // Requests for an unknown test are recorded as well, with an empty option, before they get
    // their 404.
    if (!store_->AddAbRequest(test, device, option, req.body)) {
        CutShort(res, "could not store the A/B request");
        return;
    }
    if (option.empty()) {
        // The game keeps its default when it gets no option.
        Refuse(res, 404, "unknown A/B test \"" + test + "\"");
        return;
    }
    nlohmann::ordered_json answer = {{"option_to_show", {{"name", option}}},
                                     {"device_identifier", device}};
    res.set_content(answer.dump(), "application/json");
}

void LocalBackend::HandleDashboard(const httplib::Request& req, httplib::Response& res) {
    if (dashboardToken_.empty()) {
        // Without a token the page is served only if the server itself listens on loopback; the
        // check concerns host_, not the caller's address.
        if (!IsLoopback(host_)) {
            Refuse(res, 403, "the dashboard needs a token setting when not on loopback");
            return;
        }
    } else {
        std::string given = req.get_param_value("token");
        const std::string auth = req.get_header_value("Authorization");
        // The header wins over the query parameter. "Bearer " is 7 characters long, so "Bearer
        // abc" leaves "abc".
        if (auth.rfind("Bearer ", 0) == 0) given = auth.substr(7);
        if (!Dashboard::TokenMatches(given, dashboardToken_)) {
            res.set_header("WWW-Authenticate", "Bearer");
            Refuse(res, 401, "the dashboard wants its token");
            return;
        }
    }
    // The figures are counted afresh for each request, so a cached page would show old ones.
    res.set_header("Cache-Control", "no-store");
    res.set_content(Dashboard::Page(DashboardFigures::Count(*store_)), "text/html; charset=utf-8");
}
