/*
 * Runs HTTP requests through libcurl's multi interface without blocking the caller. Send turns a
 * request into a Transfer in running_ or, if it cannot start, puts a failure straight into
 * finished_. Poll lets curl work, Collect moves completed transfers from running_ to finished_,
 * and Poll then swaps that queue into delivering_ and calls the handlers. An id therefore moves
 * through up to three containers, and Cancel has to look in each of them.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// An answer larger than this is not something our backend sends; refuse it rather than let a
// broken server eat memory.
constexpr size_t kMaxBodyBytes = 16u * 1024u * 1024u;

// Accepts uppercase ASCII letters alone, so "get" or a name with a space or line break is refused
// before it can reach the request line.
bool ValidMethod(const std::string& method) {
    return !method.empty() &&
           std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

HttpResponse Failure(std::string error) {
    HttpResponse r;
    r.result = HttpResponse::Result::ConnectionError;
    r.error = std::move(error);
    return r;
}

// Curl may call this many times for one answer. Returning less than the offered byte count makes
// curl abort the transfer, so an oversized body ends as a ConnectionError from Outcome and the
// part already read is dropped.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t bytes = size * count;
    if (body->size() + bytes > kMaxBodyBytes) return 0;  // curl turns this into a write error
    body->append(data, bytes);
    return bytes;
}
}  // namespace

// Owns what curl points at while a request runs. Curl keeps raw pointers to both bodies, the error
// text and the Transfer itself, so the object must stay at one address until its easy handle is
// gone.
struct CurlHttpClient::Transfer {
    uint64_t id = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;  // curl reads POST data from here, so it lives with the transfer
    std::string responseBody;
    char errorText[CURL_ERROR_SIZE] = {};
    Handler done;

    // The easy handle has to leave the multi handle before its cleanup, and the header list goes
    // last because the easy handle refers to it. A null multi means the handle was never added.
    ~Transfer() {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

CurlHttpClient::CurlHttpClient() {
    // The local static makes the global setup run once per process, however many clients are
    // created. If it fails, multi_ stays null and Send answers with failures.
    static const bool globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (globalReady) multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    running_.clear();  // each transfer leaves the multi handle before it goes
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t CurlHttpClient::Send(HttpRequest request, Handler done) {
    const uint64_t id = nextId_++;
    std::string method = request.method.empty() ? "GET" : request.method;
    if (!ValidMethod(method)) {
        // Queued instead of calling the handler here, so that the caller gets the id before the
        // handler runs.
        finished_.push_back({id, std::move(done), Failure("unsupported HTTP method: " + method)});
        return id;
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        finished_.push_back({id, std::move(done), Failure("could not start an HTTP transfer")});
        return id;
    }

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = easy;
    t->done = std::move(done);
    t->requestBody = std::move(request.body);

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // CUSTOMREQUEST changes just the verb, while POSTFIELDS makes curl send a body. A PUT with
        // a body gets both, a DELETE without one gets the verb alone, and a POST sets the fields
        // even when empty.
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST" || !t->requestBody.empty()) {
            // Curl stores this pointer without copying, so the body must already be in its final
            // place in the Transfer. The explicit size below lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t->requestBody.size()));
        }
    }
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The list keeps its own copy of the text, so line may go away after each round.
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // Without this curl waits up to a second for "100 Continue" on larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    // 2.5 s becomes 2500 ms. A tiny positive value such as 0.0001 s rounds to 0 and is raised to
    // 1, because curl reads 0 as no time limit; zero or a negative timeout asks for exactly that.
    long timeoutMs = request.timeoutSeconds > 0
                         ? std::max(1L, std::lround(request.timeoutSeconds * 1000.0))
                         : 0L;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A 3xx answer therefore reaches the handler as a ProtocolError with its own status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "OrbitRaid/" ORBIT_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->responseBody);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets Collect get from the easy handle curl reports back to this Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    auto* multi = static_cast<CURLM*>(multi_);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        finished_.push_back({id, std::move(t->done), Failure("could not queue the HTTP transfer")});
        return id;  // t cleans the easy handle up; it never joined the multi handle
    }
    t->multi = multi;
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    running_.emplace(id, std::move(t));
    return id;
}

void CurlHttpClient::Poll() {
    if (polling_) return;  // a handler polling again would deliver out of order
    if (running_.empty() && finished_.empty()) return;
    polling_ = true;
    if (!running_.empty()) {
        int stillRunning = 0;
        // The running count is not used; Collect learns of completions from curl's message queue.
        curl_multi_perform(static_cast<CURLM*>(multi_), &stillRunning);
        Collect();
    }
    // Only what finished before this call is delivered now; requests sent by a handler are
    // delivered by a later Poll, as the contract promises.
    delivering_.swap(finished_);
    while (!delivering_.empty()) {
        Finished f = std::move(delivering_.front());
        // Removed before its handler runs, so a Cancel inside the handler can change the queue
        // freely and InFlight no longer counts this request.
        delivering_.pop_front();
        if (f.done) f.done(f.response);
    }
    polling_ = false;
}

void CurlHttpClient::Collect() {
    auto* multi = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        auto it = running_.find(t->id);
        if (it == running_.end()) continue;
        // The outcome must be read before the erase below, which destroys the Transfer and its
        // easy handle and makes msg invalid.
        finished_.push_back({t->id, std::move(t->done), Outcome(*t, msg->data.result)});
        running_.erase(it);
    }
}

HttpResponse CurlHttpClient::Outcome(Transfer& t, int code) {
    if (code != CURLE_OK) {
        // Curl's detailed message is preferred; the general text for the code stands in when the
        // buffer is still empty.
        std::string why = t.errorText[0] ? t.errorText : curl_easy_strerror(CURLcode(code));
        return Failure(std::move(why));
    }
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.responseBody);
    // 204 is a Success; 404 is a ProtocolError with the text "HTTP status 404", and its body is
    // kept.
    if (r.status >= 200 && r.status < 300) {
        r.result = HttpResponse::Result::Success;
    } else {
        r.result = HttpResponse::Result::ProtocolError;
        r.error = "HTTP status " + std::to_string(r.status);
    }
    return r;
}

// Erasing from running_ stops the transfer through its destructor. An unknown or already delivered
// id changes nothing.
void CurlHttpClient::Cancel(uint64_t id) {
    running_.erase(id);
    auto same = [id](const Finished& f) { return f.id == id; };
    std::erase_if(finished_, same);
    std::erase_if(delivering_, same);
}

int CurlHttpClient::InFlight() const {
    return static_cast<int>(running_.size() + finished_.size() + delivering_.size());
}
