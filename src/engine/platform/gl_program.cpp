/*
 * Compiles and links shader pairs into programs and caches their uniform locations. Build passes
 * both sources through Compile, links the result and replaces the held program only on success, so
 * a failed rebuild leaves the earlier one usable.
 */
#include "engine/platform/gl_program.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine::gl {
namespace {

std::string ShaderLog(GLuint s) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // GL's length includes the terminator; at least one zeroed byte is kept, so a missing log
    // reads as an empty string.
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
    return buf.data();
}

// Returns 0 on failure, with the log in `error` and the shader already deleted.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = ShaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Status Program::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    std::string err;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, err);
    if (!vs) return Status::Error("shader " + name + " (vertex): " + err);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, err);
    if (!fs) {
        glDeleteShader(vs);
        return Status::Error("shader " + name + " (fragment): " + err);
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes away with the program, so this holds
    // for a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
        glDeleteProgram(p);
        return Status::Error("shader " + name + " (link): " + std::string(buf.data()));
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to the replaced program and may differ in the new one.
    uniforms_.clear();
    return Status::Ok();
}

int Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    // A result of -1 is cached as well, so an unused uniform is not queried again.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine::gl
