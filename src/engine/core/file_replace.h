// Writing an output file (a scene dump, a screenshot) whole or not at all, without harming what
// is already there.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a new, uniquely named file beside `target` (created exclusively, so no file
// of that name is ever overwritten), then renames it over `target`. A reader sees the old file or
// the whole new one, never half of one.
//
// `target` must be absent or a regular file. Anything else is refused and left as it is: a
// directory, a FIFO, a device or a socket, and a symbolic link (renaming over a link would
// replace the link, and following it would write wherever it points). A replaced file keeps its
// permission bits; a new one gets the umask's.
//
// On failure returns false and sets `error` to "cannot write 'TARGET': why"; nothing is left
// behind.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// What a file of this st_mode is, for messages ("a FIFO", "a directory", ...).
const char* FileKindName(mode_t mode);

}  // namespace engine
