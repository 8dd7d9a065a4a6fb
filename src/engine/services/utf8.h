// UTF-8 checks for text that ends up in JSON (the trace, analytics lines): JSON text must be
// valid UTF-8, and limits on "characters" count code points, not bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Number of code points, or nothing when `text` is not well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF are rejected).
std::optional<size_t> Utf8Length(std::string_view text);

}  // namespace engine
