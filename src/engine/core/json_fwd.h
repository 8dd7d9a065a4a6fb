// The JSON type by name only, for headers that pass it by reference: the full library costs a
// second of compile time in every file that includes it, so only sources that build or read
// JSON include engine/core/json.h.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
