#pragma once
#include <memory>

#include "platform/http/HttpClient.h"

/// One request on HttpClient::Main() that a routine waits for:
///   auto ex = HttpExchange::Send(request);
///   WaitUntil answered{[ex] { return ex->Done(); }};
///   co_await answered;
/// (A named awaiter: g++ 12 mishandles a temporary one holding captures across the suspend.)
/// An answer that arrives after the waiting routine is gone is dropped.
class HttpExchange {
  public:
    /// Sends now (making sure the HTTP pump runs) and returns the shared state.
    static std::shared_ptr<HttpExchange> Send(HttpRequest request);

    bool Done() const { return done_; }
    /// The outcome; meaningful once Done().
    const HttpResponse& Response() const { return response_; }

  private:
    bool done_ = false;
    HttpResponse response_;
};
