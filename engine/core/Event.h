#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Multicast event. Invoke calls a snapshot of the subscribers taken when it starts, in
// subscription order: a handler added during the call is not called, one removed during the
// call still is (each handler is kept alive by the snapshot).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler handler) {
        const Token token = ++nextToken_;
        subscribers_.push_back({token, std::make_shared<Handler>(std::move(handler)), {}, false});
        return token;
    }
    // The handler is skipped once `owner` is destroyed.
    Token Add(const Object* owner, Handler handler) {
        const Token token = ++nextToken_;
        subscribers_.push_back({token, std::make_shared<Handler>(std::move(handler)),
                                owner ? owner->Life() : nullptr, owner != nullptr});
        return token;
    }
    bool Remove(Token token) {
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
            if (it->token == token) {
                subscribers_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { subscribers_.clear(); }
    size_t Count() const { return subscribers_.size(); }
    bool Empty() const { return subscribers_.empty(); }

    void Invoke(Args... args) const {
        if (subscribers_.empty()) return;
        const std::vector<Entry> snapshot = subscribers_;
        for (const Entry& e : snapshot) {
            if (e.owned && (!e.owner || !e.owner->alive)) continue;
            (*e.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<ObjectLife> owner;
        bool owned;
    };
    std::vector<Entry> subscribers_;
    Token nextToken_ = 0;
};

// Removes its subscription when it goes away.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Token token)
        : remove_([&event, token] { event.Remove(token); }) {}
    Subscription(Subscription&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            remove_ = std::move(o.remove_);
            o.remove_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (remove_) remove_();
        remove_ = nullptr;
    }

private:
    std::function<void()> remove_;
};

}  // namespace engine
