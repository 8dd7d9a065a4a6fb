// Reading and parsing one content file. Pure functions of the file's bytes: safe to run on the
// scene-load worker thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace engine {

struct JsonFile {
    bool ok = false;       // parsed; `json` holds the document
    Json json;
    std::string failure;   // why it is unusable when !ok ("it is not valid JSON", ...)
    // Messages in "file:where: what" form: the parse error with line and column, duplicate
    // members (JSON lets the last one win silently; an author almost never means that).
    std::vector<std::string> problems;
};

// `file` is the content path used in messages.
JsonFile ParseJsonText(const std::string& file, std::string_view text);
JsonFile ReadJsonFile(const std::string& file, const std::filesystem::path& absolute);

}  // namespace engine
