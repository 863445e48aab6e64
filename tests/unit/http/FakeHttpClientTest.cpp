/*
 * Checks the scripted HTTP client that stands in for a network in tests. A test scripts answers by
 * full URL or by path, sends a request, and gets the answer when Poll runs; each request sent is
 * also recorded for later inspection. One-shot answers are used up in order and come before
 * standing ones, with a default behind both. Hold and Cancel control what a Poll may deliver.
 */
#include "platform/http/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The method is left at the default of HttpRequest.
HttpRequest Get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

TEST(FakeHttpClient, DeliversOnPollOnlyAndRecordsTheRequest) {
    FakeHttpClient http;
    // The answer is keyed by path alone, so it matches whatever host and port the request names.
    http.SetAnswer("/api/analytics/event", FakeHttpClient::Ok(R"({"status":"stored"})"));
    HttpRequest post;
    post.method = "POST";
    post.url = "http://127.0.0.1:9/api/analytics/event";
    post.body = R"({"a":1})";
    post.headers = {{"Content-Type", "application/json"}};

    std::optional<HttpResponse> got;
    http.Send(post, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "an answer must never arrive inside Send()";
    EXPECT_EQ(http.InFlight(), 1);

    http.Poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResponse::Result::Success);
    EXPECT_EQ(got->body, R"({"status":"stored"})");
    EXPECT_EQ(http.InFlight(), 0);

    // The record outlives delivery: the request is no longer in flight but can still be looked up
    // by path.
    ASSERT_EQ(http.RequestsTo("/api/analytics/event").size(), 1u);
    const HttpRequest& seen = http.Requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, post.body);
    EXPECT_EQ(seen.headers, post.headers);
}

// Which scripted answer wins, from most to least specific.
TEST(FakeHttpClient, ScriptLookupOrder) {
    // The query makes the full URL differ from its path, so a script for one cannot be mistaken
    // for a script for the other.
    const std::string url = "http://host/api/x?debug=1";
    struct Case {
        const char* label;
        bool oneShotUrl, oneShotPath, standingUrl, standingPath;
        long expected;  // status of the winning answer; 0 = the default ConnectionError
    };
    const Case cases[] = {
        {"all scripted", true, true, true, true, 201},
        {"path one-shot beats standing", false, true, true, true, 202},
        {"url standing beats path standing", false, false, true, true, 203},
        {"path standing", false, false, false, true, 204},
        {"nothing scripted", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // A new client for each case keeps unused one-shot answers from leaking into the next.
        FakeHttpClient http;
        // Each kind of script carries its own status, 201 to 204, so the status received names the
        // winner.
        if (c.oneShotUrl) http.QueueAnswer(url, FakeHttpClient::Ok("", 201));
        if (c.oneShotPath) http.QueueAnswer("/api/x", FakeHttpClient::Ok("", 202));
        if (c.standingUrl) http.SetAnswer(url, FakeHttpClient::Ok("", 203));
        if (c.standingPath) http.SetAnswer("/api/x", FakeHttpClient::Ok("", 204));
        HttpResponse got;
        http.Send(Get(url), [&](const HttpResponse& r) { got = r; });
        http.Poll();
        EXPECT_EQ(got.status, c.expected) << c.label;
        if (c.expected == 0) {
            EXPECT_EQ(got.result, HttpResponse::Result::ConnectionError) << c.label;
            // The default error quotes the URL, which tells the reader of a failed test what was
            // left unscripted.
            EXPECT_NE(got.error.find(url), std::string::npos) << c.label;
        }
    }
}

TEST(FakeHttpClient, OneShotAnswersAreUsedInOrderThenTheStandingOne) {
    FakeHttpClient http;
    http.QueueAnswer("/ping", FakeHttpClient::Offline());
    http.QueueAnswer("/ping", FakeHttpClient::Status(500));
    http.SetAnswer("/ping", FakeHttpClient::Ok("pong"));
    std::vector<HttpResponse::Result> results;
    // Four requests meet two queued answers: the first is offline, the second gets 500, and the
    // third and fourth both get the standing answer, which is not used up.
    for (int i = 0; i < 4; ++i) {
        http.Send(Get("http://b/ping"),
                  [&](const HttpResponse& r) { results.push_back(r.result); });
        http.Poll();
    }
    using R = HttpResponse::Result;
    EXPECT_EQ(results,
              (std::vector<R>{R::ConnectionError, R::ProtocolError, R::Success, R::Success}));
}

TEST(FakeHttpClient, HoldCancelAndSendingFromAHandler) {
    FakeHttpClient http;
    // Replaces the connection error that unscripted requests would otherwise get.
    http.SetDefault(FakeHttpClient::Ok("ok"));
    std::vector<std::string> order;

    http.Hold(true);
    uint64_t dropped =
        http.Send(Get("http://b/a"), [&](const HttpResponse&) { order.push_back("a"); });
    http.Send(Get("http://b/b"), [&](const HttpResponse&) {
        order.push_back("b");
        // A request sent while answers are delivered waits for the next Poll.
        http.Send(Get("http://b/c"), [&](const HttpResponse&) { order.push_back("c"); });
    });
    http.Poll();
    EXPECT_TRUE(order.empty()) << "held requests stay in flight";
    EXPECT_EQ(http.InFlight(), 2);

    // Cancelled while held, so "a" must not turn up once the hold is lifted.
    http.Cancel(dropped);
    http.Hold(false);
    http.Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    // Only now is "c" delivered. Answering it within the earlier Poll would let a handler that
    // always sends again keep one Poll running forever.
    http.Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
    // The cancelled request is counted too: the record holds what was sent, not what was answered.
    EXPECT_EQ(http.Requests().size(), 3u);
}

TEST(FakeHttpClient, PathOf) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/api/ab-test/v2", "/api/ab-test/v2"},
        {"https://example.org/ping?x=1#top", "/ping"},
        {"http://example.org", "/"},
        {"/already/a/path", "/already/a/path"},
    };
    // The query and fragment are cut off, a URL without a path gives "/", and text that is already
    // a path comes back unchanged.
    for (const auto& [url, path] : cases) EXPECT_EQ(FakeHttpClient::PathOf(url), path) << url;
}

}  // namespace
