// libFuzzer target: the input bytes are loaded as a prefab file and as a scene file of a small
// content pack (the content tests' "good" pack, whose assets and prefabs the input may
// reference). Any input must end in errors or a loaded object, never a crash or a leak.
//
// Content root: $KF_FUZZ_CONTENT, else tests/data/content/good of this source tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/engine/content/test_types.h"
#include "engine/content/content.h"
#include "engine/core/world.h"

namespace {

std::filesystem::path ContentRoot() {
    if (const char* env = std::getenv("KF_FUZZ_CONTENT")) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "content" / "good";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    content_test::RegisterTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = ContentRoot();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto content = engine::Content::Open(root, why);
    if (!content) std::abort();  // the pack itself is missing: every run would be meaningless
    content->OverrideFile("prefabs/FuzzInput.json", text);
    content->OverrideFile("scenes/FuzzInput.json", text);
    {
        engine::World world;
        if (engine::GameObject* tmpl = content->LoadPrefab("prefabs/FuzzInput.json")) {
            world.Instantiate(*tmpl, nullptr);
            world.Step(1.0 / 60);
        }
    }
    {
        engine::World world;
        if (content->LoadScene("FuzzInput", world)) world.Step(1.0 / 60);
    }
    return 0;
}
