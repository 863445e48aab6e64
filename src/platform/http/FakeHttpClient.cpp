/*
 * Plays back scripted HTTP answers without a network. Send records the request and puts it into
 * pending_; Poll walks through what was pending, asks AnswerFor for each answer and calls the
 * handler. One-shot answers are used up as they are delivered, while standing answers and the
 * fallback stay.
 */
#include "platform/http/FakeHttpClient.h"

#include <algorithm>

// The result is Success whatever status is passed; Status derives it from the number instead.
HttpResponse FakeHttpClient::Ok(std::string body, long status) {
    HttpResponse r;
    r.result = HttpResponse::Result::Success;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpResponse FakeHttpClient::Status(long status, std::string body) {
    HttpResponse r;
    r.result = status >= 200 && status < 300 ? HttpResponse::Result::Success
                                             : HttpResponse::Result::ProtocolError;
    r.status = status;
    r.body = std::move(body);
    if (r.result != HttpResponse::Result::Success)
        r.error = "HTTP status " + std::to_string(status);
    return r;
}

HttpResponse FakeHttpClient::Offline(std::string error) {
    HttpResponse r;
    r.result = HttpResponse::Result::ConnectionError;
    r.error = std::move(error);
    return r;
}

void FakeHttpClient::SetAnswer(const std::string& key, HttpResponse response) {
    standing_[key] = std::move(response);
}

void FakeHttpClient::QueueAnswer(const std::string& key, HttpResponse response) {
    oneShot_[key].push_back(std::move(response));
}

void FakeHttpClient::SetDefault(HttpResponse response) {
    fallback_ = std::move(response);
    hasFallback_ = true;
}

void FakeHttpClient::Hold(bool held) {
    held_ = held;
}

std::string FakeHttpClient::PathOf(const std::string& url) {
    size_t start = 0;
    size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        start = url.find('/', scheme + 3);
        if (start == std::string::npos) return "/";
    }
    size_t end = url.find_first_of("?#", start);
    std::string path =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return path.empty() ? "/" : path;
}

std::vector<HttpRequest> FakeHttpClient::RequestsTo(const std::string& key) const {
    std::vector<HttpRequest> out;
    // A request is listed once even when its URL and its path both equal the key.
    for (const auto& r : requests_)
        if (r.url == key || PathOf(r.url) == key) out.push_back(r);
    return out;
}

uint64_t FakeHttpClient::Send(HttpRequest request, Handler done) {
    const uint64_t id = nextId_++;
    requests_.push_back(request);
    pending_.push_back({id, std::move(request), std::move(done)});
    return id;
}

HttpResponse FakeHttpClient::AnswerFor(const HttpRequest& request) {
    const std::string path = PathOf(request.url);
    // Both keys are tried for one-shots before any standing answer, so a one-shot for the path
    // wins over a standing answer for the full URL.
    for (const std::string* key : {&request.url, &path}) {
        auto it = oneShot_.find(*key);
        // A used-up queue stays in the map, so finding the key is not enough.
        if (it != oneShot_.end() && !it->second.empty()) {
            HttpResponse r = std::move(it->second.front());
            it->second.pop_front();
            return r;
        }
    }
    for (const std::string* key : {&request.url, &path}) {
        auto it = standing_.find(*key);
        if (it != standing_.end()) return it->second;
    }
    if (hasFallback_) return fallback_;
    return Offline("no scripted answer for " + request.url);
}

void FakeHttpClient::Poll() {
    if (held_) return;
    // Ids only: a handler may cancel a later request of this batch or send new ones.
    std::vector<uint64_t> batch;
    for (const auto& p : pending_) batch.push_back(p.id);
    for (uint64_t id : batch) {
        // Searched afresh for each id, because a handler may have added or removed entries and
        // made older iterators invalid.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [id](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) continue;
        // Taken out before the handler runs, so the handler may call Send or Cancel and InFlight
        // no longer counts it.
        Pending p = std::move(*it);
        pending_.erase(it);
        HttpResponse response = AnswerFor(p.request);
        if (p.done) p.done(response);
        // The undelivered rest is still in pending_, in order, for a Poll after the hold ends.
        if (held_) return;  // a handler may hold the rest back
    }
}

void FakeHttpClient::Cancel(uint64_t id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}
