// The JSON type used everywhere: members keep their insertion (declaration) order.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/json_fwd.h"

