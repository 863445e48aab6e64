#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// What a suspended routine waits for before it resumes.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Condition };
    Kind kind = Kind::None;
    double until = 0.0;           // GameTime / RealTime deadline
    int64_t frame = 0;            // Frame: resume once a later frame has begun
    std::function<bool()> ready;  // Condition

    /// True when the routine may resume now.
    bool IsReady() const;
};

/// Compiler note (g++ 12): a temporary of a class type with a destructor that stands inside a
/// `co_await` expression is destroyed twice. Pass named values instead:
///   std::string name = "Scenes/MainMenu"; co_await LoadSceneRoutine(name);   // fine
///   co_await LoadSceneRoutine("Scenes/MainMenu");                             // double free
/// Awaiters here are trivially destructible, or move their payload out in await_suspend.
///
/// A timed routine: a C++20 coroutine that suspends on the waits below and is resumed by its
/// owner's RoutineRunner on the main thread. Write `Routine Foo() { co_await ...; }` and start it
/// with Component::StartRoutine. A routine can `co_await` another routine: the child starts at
/// once and the parent resumes as soon as it ends.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame (the runner takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        Handle child = Release();
        child.promise().parent = parent;
        parent.promise().child = child;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

/// Suspends for game seconds (scaled by Time::timeScale; never ends while it is 0).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends for real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends until the condition holds (checked at once, then once per frame). The condition is
/// moved into the routine when it suspends, so a temporary awaiter is left empty.
template <class F>
struct WaitUntil {
    F condition;
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::Kind::Condition;
        w.ready = std::move(condition);
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

/// Identifies a started routine so it can be stopped or asked about.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Owns the routines started by one component and resumes them once per frame. Stopping is
/// safe at any time, even from inside a running routine: frames are destroyed once no routine
/// of this runner is executing.
class RoutineRunner {
  public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    /// Takes the routine and runs it at once up to its first wait.
    RoutineId Start(Routine routine);
    /// Resumes every routine whose wait is over (once per frame).
    void Tick();
    /// Stops one routine (and the child it awaits).
    void Stop(RoutineId id);
    /// Stops every routine.
    void StopAll();
    /// True while the routine has neither ended nor been stopped.
    bool IsRunning(RoutineId id) const;
    /// Number of routines still running.
    int Count() const { return live_; }
    bool Empty() const { return live_ == 0; }
    /// Keeps *due at the earliest game time a routine may resume (+infinity with none
    /// running): until then every routine waits on game time, and the frame's pass can skip
    /// the owner without a visit to the runner.
    void MirrorDueTo(double* due);

  private:
    struct Task {
        uint64_t id;
        Routine::Handle root;
        bool stopped = false;
        bool finished = false;
        /// The game time its wait ends; -infinity when the wait is of another kind (checked
        /// every frame).
        double due = 0.0;
    };
    void Advance(Task& task);
    void End(Task& task, bool stopped);
    void Sweep();
    static void DestroyChain(Routine::Handle root);
    void Publish();

    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t nextId_ = 1;
    int executing_ = 0;
    int live_ = 0;
    double nextDue_ = 0.0;  // the earliest of the live tasks' due times
    double* dueMirror_ = nullptr;
};
