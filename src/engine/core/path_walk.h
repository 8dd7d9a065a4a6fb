// The state of a `print` path walked through records (reflection walks it, the app prints it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace engine {

// A `print` path being walked through records.
struct PathWalk {
    struct Seg {
        std::string name;  // empty for an index
        int index = -1;
    };
    std::vector<Seg> segs;
    size_t pos = 0;
    Json out;
    std::string error;
    bool AtEnd() const { return pos >= segs.size(); }
    bool Fail(const std::string& e) {
        error = e;
        return false;
    }
    // Parses "A.B[2].C" (the root name included as the first segment).
    static std::optional<PathWalk> Parse(const std::string& path, std::string& err);
};

}  // namespace engine
