#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

/// Test double for HttpClient: answers come from a script instead of the network. Requests are
/// recorded as sent; their answers are delivered by the next Poll() (never inside Send()), as
/// the real client does. An answer is chosen when it is delivered, so a test may script it
/// after the request went out.
///
/// A script key is either a full URL ("http://host/api/x") or a path ("/api/x"); the path of a
/// request is its URL without scheme, host, query and fragment. Lookup order: one-shot answers
/// for the URL, then for the path, then the standing answer for the URL, then for the path,
/// then the default (a ConnectionError naming the URL, unless SetDefault changed it).
class FakeHttpClient : public HttpClient {
  public:
    /// A 2xx answer with this body.
    static HttpResponse Ok(std::string body = "", long status = 200);
    /// An answer with a non-2xx status.
    static HttpResponse Status(long status, std::string body = "");
    /// No answer at all (refused, unreachable, timed out).
    static HttpResponse Offline(std::string error = "Could not connect to server");

    /// Every later request for `key` gets this answer (replaces the previous standing answer).
    void SetAnswer(const std::string& key, HttpResponse response);
    /// The next request for `key` gets this answer; queued one-shots are used in order and
    /// before any standing answer.
    void QueueAnswer(const std::string& key, HttpResponse response);
    /// Answer for requests that match nothing scripted.
    void SetDefault(HttpResponse response);
    /// While held, Poll() delivers nothing: requests stay in flight.
    void Hold(bool held);

    /// Every request sent so far, in order (cancelled ones included).
    const std::vector<HttpRequest>& Requests() const { return requests_; }
    /// The requests whose URL or path equals `key`, in order.
    std::vector<HttpRequest> RequestsTo(const std::string& key) const;
    /// Forgets the recorded requests (the script stays).
    void ClearRequests() { requests_.clear(); }
    /// The path part of a URL, as the script matches it.
    static std::string PathOf(const std::string& url);

    uint64_t Send(HttpRequest request, Handler done) override;
    /// Delivers every request sent before this call (unless held); handlers may Send again,
    /// and those requests wait for the next Poll().
    void Poll() override;
    void Cancel(uint64_t id) override;
    int InFlight() const override { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        uint64_t id;
        HttpRequest request;
        Handler done;
    };
    HttpResponse AnswerFor(const HttpRequest& request);

    std::map<std::string, HttpResponse> standing_;
    std::map<std::string, std::deque<HttpResponse>> oneShot_;
    HttpResponse fallback_;
    bool hasFallback_ = false;
    bool held_ = false;
    uint64_t nextId_ = 1;
    std::deque<Pending> pending_;
    std::vector<HttpRequest> requests_;
};
