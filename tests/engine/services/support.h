// Shared fixtures for the service tests: the common scratch directory, file and trace helpers,
// and a sorted directory listing.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/trace_capture.h"

namespace svc_test {

using kf_support::TempDir;
using kf_support::TraceCapture;
using kf_support::ReadFile;
using kf_support::WriteFile;

inline std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace svc_test
