// Fixture paths and a scratch directory for the content tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "test_types.h"

namespace content_test {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KF_TEST_DATA) / "content" / name;
}

using kf_support::TempDir;

}  // namespace content_test
