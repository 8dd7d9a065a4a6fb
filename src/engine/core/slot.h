// Typed multicast event slots.
//
// Subscribers run in subscription order; raising a slot nobody subscribed to does nothing. A slot
// whose signature returns a value yields the last subscriber's value (empty when there is none).
//
// A handler may subscribe, unsubscribe or raise any slot, this one included. A raise runs the
// subscribers present when it began that are still subscribed when their turn comes: one added
// during the raise runs from the next raise on, one ended during the raise (by another handler,
// or by itself) does not run after that. A slot destroyed by one of its own handlers finishes the
// raise under way.
//
// Two ways to subscribe:
//   slot += handler;                 for good (a feature's Logic component, which lives as long
//                                    as the scene that raises)
//   subs += slot.Subscribe(handler); until the returned Subscription is reset or destroyed
//                                    (views and popups that come and go); a component keeps a
//                                    `Subscriptions subs;` member and its subscriptions end with it
// A slot cannot be copied: subscriptions belong to the live slot (hold a slot in Transient<T> in a
// copyable component).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace slot_detail {
void TraceRaise(const char* name);

// The subscriber list a Subscription points back to; it outlives its slot while a raise or a
// subscription still needs it.
class ListBase {
public:
    virtual ~ListBase() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace slot_detail

// One subscription to one slot, ended when reset, destroyed or assigned over. Ending it after the
// slot is gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<slot_detail::ListBase> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            list_ = std::move(o.list_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto l = list_.lock()) l->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    // Still subscribed (neither ended nor its slot gone).
    bool Active() const {
        auto l = list_.lock();
        return l && l->Contains(id_);
    }

private:
    std::weak_ptr<slot_detail::ListBase> list_;
    uint64_t id_ = 0;
};

// The subscriptions of one owner, all ended when it is destroyed or cleared. A copy starts empty,
// so a component holding one copies as any other (the copy makes its own subscriptions).
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) {
        Clear();
        return *this;
    }
    ~Subscriptions() { Clear(); }

    Subscriptions& operator+=(Subscription s) {
        list_.push_back(std::move(s));
        return *this;
    }
    // Ends every subscription, the latest first.
    void Clear() {
        while (!list_.empty()) list_.pop_back();
    }
    size_t Count() const { return list_.size(); }

private:
    std::vector<Subscription> list_;
};

template <class Sig>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Result = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

    Slot() = default;
    explicit Slot(const char* name) : name_(name) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot(Slot&& o) noexcept = default;
    // The subscriptions to this slot end; the name stays unless o has one.
    Slot& operator=(Slot&& o) noexcept {
        if (this != &o) {
            if (o.name_) name_ = o.name_;
            list_ = std::move(o.list_);
        }
        return *this;
    }

    // Subscribes until the returned Subscription ends.
    Subscription Subscribe(Handler h) { return Subscription(List(), Add(std::move(h))); }
    // Subscribes for the slot's lifetime.
    Slot& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    // Ends every subscription (a raise under way runs none of the rest).
    void Clear() {
        if (list_) list_->RemoveAll();
    }
    bool HasSubscribers() const { return Count() > 0; }
    size_t Count() const { return list_ ? list_->live : 0; }

    Result Raise(Args... args) const {
        if (name_) slot_detail::TraceRaise(name_);
        if (!list_) {
            if constexpr (std::is_void_v<R>) return;
            else return std::nullopt;
        }
        // Held for the raise: a handler may destroy the slot.
        std::shared_ptr<HandlerList> list = list_;
        const size_t n = list->entries.size();
        ++list->raising;
        struct Done {
            HandlerList& l;
            ~Done() {
                if (--l.raising == 0) l.Compact();
            }
        } done{*list};
        if constexpr (std::is_void_v<R>) {
            for (size_t i = 0; i < n; ++i) {
                // Re-read each time: a handler's subscription may have grown the list.
                Entry& e = list->entries[i];
                if (e.live) (*e.fn)(args...);
            }
        } else {
            std::optional<R> last;
            for (size_t i = 0; i < n; ++i) {
                Entry& e = list->entries[i];
                if (e.live) last = (*e.fn)(args...);
            }
            return last;
        }
    }
    Result operator()(Args... args) const { return Raise(args...); }

private:
    struct Entry {
        uint64_t id;
        bool live;
        // Boxed: the closure must not move while it runs, though the list may grow under it.
        std::unique_ptr<Handler> fn;
    };
    struct HandlerList final : slot_detail::ListBase {
        std::vector<Entry> entries;  // in subscription order, so ids ascend
        uint64_t nextId = 0;
        size_t live = 0;
        int raising = 0;  // raises under way; entries are only erased when none is

        void Remove(uint64_t id) override {
            Entry* e = Find(id);
            if (!e || !e->live) return;
            e->live = false;
            --live;
            if (raising == 0) Compact();
        }
        bool Contains(uint64_t id) const override {
            const Entry* e = const_cast<HandlerList*>(this)->Find(id);
            return e && e->live;
        }
        void RemoveAll() {
            for (Entry& e : entries) e.live = false;
            live = 0;
            if (raising == 0) Compact();
        }
        Entry* Find(uint64_t id) {
            auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                       [](const Entry& e, uint64_t v) { return e.id < v; });
            return it != entries.end() && it->id == id ? &*it : nullptr;
        }
        void Compact() {
            if (live == entries.size()) return;
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
        }
    };

    std::shared_ptr<HandlerList> List() {
        if (!list_) list_ = std::make_shared<HandlerList>();
        return list_;
    }
    uint64_t Add(Handler h) {
        HandlerList& l = *List();
        const uint64_t id = ++l.nextId;
        l.entries.push_back({id, true, std::make_unique<Handler>(std::move(h))});
        ++l.live;
        return id;
    }

    const char* name_ = nullptr;
    std::shared_ptr<HandlerList> list_;
};

}  // namespace engine
