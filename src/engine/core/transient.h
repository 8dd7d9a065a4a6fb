// Run-time state that must not travel with a copy. Instantiation copies components with their
// copy constructor; a cache, a playing effect or a reference into the original's hierarchy held
// in a Transient<T> starts fresh in the copy instead.
#pragma once

#include <utility>

namespace engine {

template <class T>
struct Transient {
    T value{};
    Transient() = default;
    Transient(const Transient&) : value{} {}
    Transient& operator=(const Transient&) {
        value = T{};
        return *this;
    }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace engine
