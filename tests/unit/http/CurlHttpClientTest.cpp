/*
 * Drives the curl-backed client through requests that fail, using only the local machine. Fetch
 * sends one request and polls until its handler has run, which holds the client to its rule that
 * outcomes arrive from Poll and not from Send. DeadPort supplies an address where a connection is
 * refused at once. The last test checks which client HttpClient::Main hands out.
 */
#include "platform/http/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/http/FakeHttpClient.h"

namespace {

// A loopback port that is bound but never listens: connecting is refused, and no other
// program can take the port while this lives.
class DeadPort {
  public:
    // Binding with port 0 lets the system pick a free port, and getsockname reads back which one
    // it was. If a step fails port_ stays 0, which a test can check before using the address.
    DeadPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    // Closing the socket gives the port back, so the object must outlive the requests sent to it.
    ~DeadPort() {
        if (fd_ >= 0) close(fd_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Polls until the handler ran, for at most ten seconds.
std::optional<HttpResponse> Fetch(CurlHttpClient& http, HttpRequest request) {
    std::optional<HttpResponse> got;
    http.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    // The handler writes to got, so a value here means it ran before the first Poll.
    EXPECT_FALSE(got) << "an answer must never arrive inside Send()";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        // The pause keeps the loop from spinning a core while the transfer is under way; it is
        // skipped once the answer is in.
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

TEST(CurlHttpClient, RefusedConnectionIsAConnectionError) {
    DeadPort dead;
    ASSERT_GT(dead.Port(), 0);
    CurlHttpClient http;
    HttpRequest request;
    request.url = dead.Url("/ping");
    auto got = Fetch(http, request);
    ASSERT_TRUE(got) << "no outcome within 10 s";
    EXPECT_EQ(got->result, HttpResponse::Result::ConnectionError);
    // No HTTP answer was received, so there is no status code to report.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(http.InFlight(), 0);
}

// Requests that must fail without any transfer: a broken method, and schemes other than
// http(s), which must never read local files or reach other services.
TEST(CurlHttpClient, RequestsThatCannotStartFailThroughPoll) {
    struct Case {
        const char* method;
        const char* url;
    };
    const Case cases[] = {
        {"GE T", "http://127.0.0.1:1/ping"},
        {"GET", "file:///etc/hostname"},
        {"GET", "ftp://127.0.0.1:1/x"},
        {"GET", "not a url"},
    };
    // One client serves all the cases, so a request that failed must not spoil the next.
    CurlHttpClient http;
    for (const Case& c : cases) {
        HttpRequest request;
        request.method = c.method;
        request.url = c.url;
        auto got = Fetch(http, request);
        ASSERT_TRUE(got) << c.url;
        EXPECT_EQ(got->result, HttpResponse::Result::ConnectionError) << c.method << " " << c.url;
        EXPECT_TRUE(got->body.empty()) << c.url;
        EXPECT_FALSE(got->error.empty()) << c.url;
    }
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
    DeadPort dead;
    CurlHttpClient http;
    HttpRequest request;
    request.url = dead.Url("/ping");
    bool called = false;
    uint64_t id = http.Send(request, [&](const HttpResponse&) { called = true; });
    // The method is invalid, yet the request gets its own id and counts as in flight until Poll or
    // Cancel deals with it.
    uint64_t failing = http.Send(HttpRequest{"BAD METHOD", "x", "", {}, 1},
                                 [&](const HttpResponse&) { called = true; });
    EXPECT_NE(id, failing);
    EXPECT_EQ(http.InFlight(), 2);
    http.Cancel(id);
    http.Cancel(failing);
    EXPECT_EQ(http.InFlight(), 0);
    // Enough polls to deliver either outcome if the cancelled requests had left anything behind.
    for (int i = 0; i < 50; ++i) http.Poll();
    EXPECT_FALSE(called);
}

TEST(HttpClientMain, IsTheSetClientOrElseCurl) {
    FakeHttpClient fake;
    HttpClient::SetMain(&fake);
    EXPECT_EQ(&HttpClient::Main(), &fake);
    // Main must stop pointing at the local fake before it is destroyed. With no client set, Main
    // falls back to a curl one.
    HttpClient::SetMain(nullptr);
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&HttpClient::Main()), nullptr);
}

}  // namespace
