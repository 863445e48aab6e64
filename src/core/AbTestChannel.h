#pragma once
#include <string>
#include <vector>

#include "platform/engine/Event.h"

/// The game state's line to the backend for the session's A/B options. The game state sits
/// below the services that reach the backend, so they plug in here: the service that knows the
/// device (product analytics) sends the requests, and the network service reports each answer.
class AbTestChannel {
  public:
    /// Sends the option requests; installed by its service while that service runs.
    class Sender {
      public:
        virtual ~Sender() = default;
        /// True once a request can carry the device's country.
        virtual bool CountryKnown() const = 0;
        /// Queues one request per test name, in list order.
        virtual void RequestOptions(const std::vector<std::string>& testNames) = 0;
    };

    /// The live sender, or nullptr while no service can send.
    static inline Sender* sender = nullptr;
    /// One usable answer from the backend: test name, then option.
    static inline Event<const std::string&, const std::string&> OptionReceived;
};
