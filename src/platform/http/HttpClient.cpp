#include "platform/http/HttpClient.h"

#include <memory>

#include "platform/http/CurlHttpClient.h"

namespace {
HttpClient* mainClient = nullptr;
}  // namespace

HttpClient& HttpClient::Main() {
    if (mainClient) return *mainClient;
    // Nothing set: the game talks real HTTP; created on first use so tests that set a
    // double never touch libcurl.
    static std::unique_ptr<CurlHttpClient> fallback = std::make_unique<CurlHttpClient>();
    return *fallback;
}

void HttpClient::SetMain(HttpClient* client) {
    mainClient = client;
}
