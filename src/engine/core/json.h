// The JSON type used everywhere: members keep their insertion (declaration) order.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
