// Text that leaves the program: the trace, the log, analytics lines and stored values are UTF-8
// (the JSON dump refuses anything else), and messages on a terminal must show a stray byte
// instead of sending it. Content strings, file names and stored values come from outside and may
// hold any bytes. Limits on "characters" count code points, not bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number of code points, or nothing when `text` is not well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF are rejected).
std::optional<size_t> Utf8Length(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD,
// so a traced or logged line is always valid; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

// Messages name files and script words verbatim; past this many bytes the middle is cut, so a
// megabyte path cannot flood the terminal. Enough for any real path (PATH_MAX is 4096).
constexpr size_t kMaxDisplayBytes = 4096;

// `text` fit for one line of a message: control characters (NUL, newline, escape, ...) and bytes
// that are not UTF-8 are shown as \xNN, and text longer than `maxBytes` keeps its start and end
// around "...[N bytes]...".
std::string ForDisplay(std::string_view text, size_t maxBytes = kMaxDisplayBytes);

}  // namespace engine
