// libFuzzer target: the input bytes are loaded as a prefab file and as a scene file of the
// game's own content pack, with every engine and game type registered (the game's content checks
// too), in-memory services, and the trace on, so every line a component writes is dumped as the
// headless run would. Any input must end in errors or a loaded object, never a crash, a leak or
// a trace line that fails to dump.
//
// Content root: $KF_FUZZ_CONTENT, else content/ of this source tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/content/content_checks.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/register_game.h"

namespace {

std::filesystem::path ContentRoot() {
    if (const char* env = std::getenv("KF_FUZZ_CONTENT")) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

// A few frames: Awake and Start on the first, Update on the rest, as a scene's first moments.
constexpr int kFrames = 3;

void Run(engine::World& world) {
    for (int i = 0; i < kFrames; ++i) world.Step(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    static engine::Services services = engine::Services::InMemory();
    engine::Services::SetCurrent(&services);
    engine::Log::SetConsoleLevel("off");
    // Parsed back, as a reader of the trace would: a line that is not valid JSON is a fault.
    engine::Trace::SetSink([](const std::string& line) {
        if (!engine::Json::accept(line)) __builtin_trap();
    });
    engine::Trace::SetEventsEnabled(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = ContentRoot();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto content = engine::OpenContent(root, why);
    if (!content) std::abort();  // the pack itself is missing: every run would be meaningless
    content->OverrideFile("prefabs/FuzzInput.json", text);
    content->OverrideFile("scenes/FuzzInput.json", text);
    {
        engine::World world;
        if (engine::GameObject* tmpl = content->LoadPrefab("prefabs/FuzzInput.json")) {
            world.Instantiate(*tmpl, nullptr);
            Run(world);
        }
    }
    {
        engine::World world;
        if (content->LoadScene("FuzzInput", world)) Run(world);
    }
    return 0;
}
