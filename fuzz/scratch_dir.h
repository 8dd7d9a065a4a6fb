// The scratch folder of a fuzz target that writes files: made once per process and removed at its
// normal exit (a crashing input leaves it, beside the input libFuzzer keeps). Under /dev/shm when
// there is one, because the writers under test sync what they write; else $TMPDIR or /tmp.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline std::filesystem::path MakeScratchDir(const char* prefix) {
    static std::filesystem::path dir;
    std::error_code ec;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    std::string templ = base + "/" + prefix + ".XXXXXX";
    if (!::mkdtemp(templ.data())) std::abort();  // nowhere to write: every input would be meaningless
    dir = templ;
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(dir, e);
    });
    return dir;
}

}  // namespace fuzz_support
