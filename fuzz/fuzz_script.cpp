// Script parsing on arbitrary bytes: every line is either a command or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptParse p = engine::ParseScript(text, "fuzz.txt");
    // Commands come out in file order.
    int last = 0;
    for (const auto& c : p.script.commands) {
        if (c.line < last) __builtin_trap();
        last = c.line;
    }
    return 0;
}
