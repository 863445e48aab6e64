#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// Keeps one event handler subscribed while it lives (move-only). Drop it, or call Reset(), to
/// unsubscribe; safe after the event itself is gone.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now; does nothing when already empty.
    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, {})();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

  private:
    std::function<void()> unsubscribe_;
};

/// A class-wide event. Handlers run synchronously in subscription order inside Raise(); raising
/// with no listener does nothing. A handler may unsubscribe itself or others during a raise
/// (they are skipped from then on); handlers added during a raise first run on the next raise.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; it stays subscribed while the returned Subscription lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = state_->nextId++;
        if (state_->raising > 0)
            state_->pending.push_back({id, std::move(handler), true});
        else
            state_->slots.push_back({id, std::move(handler), true});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    /// Calls every live handler in subscription order.
    void Raise(Args... args) const {
        State& s = *state_;
        ++s.raising;
        const size_t n = s.slots.size();
        for (size_t i = 0; i < n; ++i) {
            if (s.slots[i].alive) s.slots[i].fn(args...);
        }
        if (--s.raising == 0) s.Settle();
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    /// Number of live handlers.
    int ListenerCount() const {
        int n = 0;
        for (auto& sl : state_->slots) n += sl.alive ? 1 : 0;
        for (auto& sl : state_->pending) n += sl.alive ? 1 : 0;
        return n;
    }

  private:
    struct Slot {
        uint64_t id;
        Handler fn;
        bool alive;
    };
    struct State {
        std::vector<Slot> slots;
        std::vector<Slot> pending;  // added during a raise
        int raising = 0;
        bool dirty = false;
        uint64_t nextId = 1;

        void Remove(uint64_t id) {
            for (auto* list : {&slots, &pending}) {
                for (auto& sl : *list) {
                    if (sl.id == id && sl.alive) {
                        sl.alive = false;
                        if (raising > 0) {
                            dirty = true;
                        } else {
                            std::erase_if(*list, [](const Slot& x) { return !x.alive; });
                        }
                        return;
                    }
                }
            }
        }
        void Settle() {
            if (dirty) {
                std::erase_if(slots, [](const Slot& x) { return !x.alive; });
                std::erase_if(pending, [](const Slot& x) { return !x.alive; });
                dirty = false;
            }
            for (auto& p : pending) slots.push_back(std::move(p));
            pending.clear();
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
