// Typed multicast event slots.
//
// Subscribers run in subscription order; raising a slot nobody subscribed to does nothing. A slot
// whose signature returns a value yields the last subscriber's value (empty when there is none).
// A handler may subscribe to or raise any slot, this one included: a raise runs the subscribers
// that existed when it began.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace slot_detail {
void TraceRaise(const char* name);
}

template <class Sig>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Result = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

    Slot() = default;
    explicit Slot(const char* name) : name_(name) {}

    void Subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    Slot& operator+=(Handler h) {
        Subscribe(std::move(h));
        return *this;
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    Result Raise(Args... args) const {
        if (name_) slot_detail::TraceRaise(name_);
        const size_t n = handlers_.size();
        if constexpr (std::is_void_v<R>) {
            for (size_t i = 0; i < n; ++i) handlers_[i](args...);
        } else {
            std::optional<R> last;
            for (size_t i = 0; i < n; ++i) last = handlers_[i](args...);
            return last;
        }
    }
    Result operator()(Args... args) const { return Raise(args...); }

private:
    const char* name_ = nullptr;
    std::vector<Handler> handlers_;
};

}  // namespace engine
