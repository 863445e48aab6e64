/*
 * Keeps running engine frames while the network service has requests queued, up to a wall-clock
 * deadline, and logs a warning with the number left over.
 */
#include "app/ScriptedRunEnd.h"

#include <chrono>
#include <string>
#include <thread>

#include "network/NetworkService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void DrainSendQueue(Engine& engine, double wallSeconds) {
    using Clock = std::chrono::steady_clock;
    using Quorvex::Network::NetworkService;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(wallSeconds));
    // A missing service counts as nothing pending, which also guards the use of Instance in the
    // warning below.
    auto pending = [] {
        NetworkService* service = NetworkService::Instance;
        return service && !service->SendQueueEmpty();
    };
    // The deadline is looked at only between frames, so a slow frame can run past it.
    while (pending() && Clock::now() < deadline) {
        engine.RunFrame();
        // The answers come in wall time; a stepped clock would otherwise spin through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (pending())
        Log::Warning("The run ends with " +
                     std::to_string(NetworkService::Instance->requestsQueue.size()) +
                     " requests still queued");
}
