/*
 * Carries work between threads through one mutex-guarded queue, which Post fills and Drain
 * empties.
 */
#include "platform/engine/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex mutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Functions run unlocked, so one may call Post; its work waits for the next Drain.
        batch.swap(queue);
    }
    for (auto& fn : batch) fn();
}
