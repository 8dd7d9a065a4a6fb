// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { co_await WaitSeconds(0.1); ...; co_await NextFrame(); }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. A wait of N seconds resumes on the first
// frame whose clock reaches the deadline, at least one frame later. Routines stop (their frame is
// destroyed, locals included) when the owning component's object is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        double wakeTime = 0;       // clock at which a seconds-wait ends
        int64_t wakeAfterFrame = 0;  // the routine never resumes in the frame it waited in
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace routine_detail {
double Now();
int64_t Frame();
}  // namespace routine_detail

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wakeTime = routine_detail::Now() + seconds;
        h.promise().wakeAfterFrame = routine_detail::Frame();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wakeTime = 0;
        h.promise().wakeAfterFrame = routine_detail::Frame();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
