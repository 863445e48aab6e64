/*
 * Links a request's callback to a shared object that the caller polls; the callback holds it
 * weakly and so does not keep it alive.
 */
#include "network/HttpExchange.h"

#include "network/HttpPump.h"

std::shared_ptr<HttpExchange> HttpExchange::Send(HttpRequest request) {
    HttpPump::Ensure();
    auto exchange = std::make_shared<HttpExchange>();
    std::weak_ptr<HttpExchange> weak = exchange;
    HttpClient::Main().Send(std::move(request), [weak](const HttpResponse& response) {
        if (auto ex = weak.lock()) {
            ex->response_ = response;
            ex->done_ = true;
        }
    });
    return exchange;
}
