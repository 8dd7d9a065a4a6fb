// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.
// Internal to the GL renderer; GL handles are plain unsigned ints here so this header stays free
// of GL's own headers.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/services/status.h"

namespace engine::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; the status quotes the compiler's log with the program's name.
    Status Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    unsigned id() const { return id_; }
    // -1 for a uniform the program does not use (GL ignores it then).
    int Uniform(const char* name);

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine::gl
