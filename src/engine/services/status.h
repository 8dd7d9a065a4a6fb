// Outcome of a platform-service operation that can fail: ok, or an error message that says what
// failed and where. [[nodiscard]] so that a failed write cannot be dropped by accident.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct [[nodiscard]] Status {
    bool ok = true;
    std::string error;  // empty when ok

    static Status Ok() { return {}; }
    static Status Error(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace engine
