#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

bool RoutineWait::IsReady() const {
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::GameTime:
            return Time::time >= until;
        case Kind::RealTime:
            return Time::realtimeSinceStartup >= until;
        case Kind::Frame:
            return Time::frameCount > frame;
        case Kind::Condition:
            return ready();
    }
    return true;
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Game logic does not throw; a routine that does is ended and reported.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// Deadlines are taken against the clock of the frame in which the routine suspends; a small
// epsilon keeps 0.1 s polls from slipping a frame on accumulated rounding.
static constexpr double kEpsilon = 1e-9;

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = Time::time + seconds - kEpsilon;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Time::realtimeSinceStartup + seconds - kEpsilon;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Frame;
    w.frame = Time::frameCount;
}

RoutineRunner::~RoutineRunner() {
    for (auto& t : tasks_) DestroyChain(t->root);
}

void RoutineRunner::DestroyChain(Routine::Handle root) {
    // Children first: each frame owns no other frame, the chain is linked by pointers.
    std::vector<Routine::Handle> chain;
    for (auto h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

RoutineId RoutineRunner::Start(Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->root = routine.Release();
    Task* raw = task.get();
    const RoutineId id{task->id};
    tasks_.push_back(std::move(task));
    ++live_;
    Advance(*raw);
    if (!raw->stopped && !raw->finished) nextDue_ = std::min(nextDue_, raw->due);
    Publish();
    Sweep();  // may free a routine that ended at once: `raw` is not read after this
    return id;
}

void RoutineRunner::MirrorDueTo(double* due) {
    dueMirror_ = due;
    Publish();
}

void RoutineRunner::Publish() {
    if (dueMirror_) *dueMirror_ = live_ > 0 ? nextDue_ : std::numeric_limits<double>::infinity();
}

void RoutineRunner::End(Task& task, bool stopped) {
    if (task.stopped || task.finished) return;
    (stopped ? task.stopped : task.finished) = true;
    --live_;
    Publish();
}

void RoutineRunner::Advance(Task& task) {
    ++executing_;
    Routine::Handle h = task.root;
    while (h.promise().child) h = h.promise().child;
    while (!task.stopped) {
        auto& p = h.promise();
        if (!p.wait.IsReady()) break;
        p.wait = RoutineWait{};
        h.resume();
        if (task.stopped) break;
        if (p.child) {  // started awaiting a child: run it at once
            h = p.child;
            continue;
        }
        if (!h.done()) break;  // suspended on a wait
        if (h == task.root) {
            End(task, false);
            break;
        }
        Routine::Handle parent = p.parent;
        h.destroy();
        parent.promise().child = {};
        h = parent;  // the parent resumes in the same frame
    }
    // What the routine now waits on, kept with the task so that later frames can pass it by
    // without walking to its frame.
    if (!task.stopped && !task.finished) {
        const RoutineWait& w = h.promise().wait;
        task.due = w.kind == RoutineWait::Kind::GameTime ? w.until
                                                         : -std::numeric_limits<double>::infinity();
    }
    --executing_;
}

void RoutineRunner::Tick() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (!t.stopped && !t.finished && Time::time >= t.due) Advance(t);
    }
    // Routines started during the pass took part already; all are counted here.
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tasks_)
        if (!t->stopped && !t->finished) next = std::min(next, t->due);
    nextDue_ = next;
    Publish();
    Sweep();
}

void RoutineRunner::Sweep() {
    if (executing_ > 0) return;
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
        if (t->stopped || t->finished) {
            DestroyChain(t->root);
            return true;
        }
        return false;
    });
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id.value) End(*t, true);
    Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& t : tasks_) End(*t, true);
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id.value) return !t->stopped && !t->finished;
    return false;
}
