/*
 * Builds a shader program when it is first needed and sets its uniforms by name. Define only
 * stores the sources; Use and U both go through EnsureBuilt, which tries the binary cache before
 * compiling and linking. Each setter finds its location through U and writes to the current
 * program, so Use must come first.
 */
#include "platform/render/GlProgram.h"

#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/ProgramBinaryCache.h"

#include <GLES3/gl3.h>

namespace {

GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is still returned, so the link fails as well and both errors are logged.
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Log::Error(std::string("Render: shader '") + name + "' does not compile: " + text);
    }
    return shader;
}

} // namespace

void GlProgram::Define(const char* vertex, const char* fragment, const char* name) {
    // The pointers are kept and the text is not copied.
    m_vertex = vertex;
    m_fragment = fragment;
    m_name = name;
}

void GlProgram::Build(const char* vertex, const char* fragment, const char* name) {
    Define(vertex, fragment, name);
    EnsureBuilt();
}

void GlProgram::EnsureBuilt() {
    // A program that failed to link keeps its name, so it is not compiled and logged again on each
    // use.
    if (m_id || !m_vertex || !m_fragment) return;
    m_id = glCreateProgram();
    // A cached binary fills the new program directly, so no shader is compiled.
    if (ProgramBinaryCache::Load(m_id, m_vertex, m_fragment)) return;
    CompileAndLink();
}

void GlProgram::CompileAndLink() {
    GLuint vs = Compile(GL_VERTEX_SHADER, m_vertex, m_name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, m_fragment, m_name);
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    // Prepare goes before the link and Store after it, and a failed link returns before Store, so
    // it is never cached.
    ProgramBinaryCache::Prepare(m_id);
    glLinkProgram(m_id);
    // A deleted shader lives on while it is attached, so detaching first lets the deletes below
    // release it.
    glDetachShader(m_id, vs);
    glDetachShader(m_id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(m_id, sizeof text, nullptr, text);
        Log::Error(std::string("Render: program '") + m_name + "' does not link: " + text);
        return;
    }
    ProgramBinaryCache::Store(m_id, m_vertex, m_fragment);
}

void GlProgram::Free() {
    if (m_id) glDeleteProgram(m_id);
    m_id = 0;
}

void GlProgram::Use() {
    EnsureBuilt();
    glUseProgram(m_id);
}

int32_t GlProgram::U(const char* name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    EnsureBuilt();
    GLint loc = glGetUniformLocation(m_id, name);
    // A location of -1 is cached too. GL ignores writes to -1, so setting a uniform the program
    // lacks does nothing.
    m_locations.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, int v) {
    glUniform1i(U(name), v);
}

void GlProgram::Set(const char* name, float v) {
    glUniform1f(U(name), v);
}

void GlProgram::Set(const char* name, float x, float y) {
    glUniform2f(U(name), x, y);
}

void GlProgram::Set(const char* name, const Vector3& v) {
    glUniform3f(U(name), v.x, v.y, v.z);
}

// Alpha is dropped here; Set4 is the one that sends it.
void GlProgram::Set(const char* name, const Color& c) {
    glUniform3f(U(name), c.r, c.g, c.b);
}

void GlProgram::Set4(const char* name, const Color& c) {
    glUniform4f(U(name), c.r, c.g, c.b, c.a);
}

void GlProgram::Set(const char* name, const Matrix4x4& m) {
    // GL_FALSE means the data is sent as it is, column by column.
    glUniformMatrix4fv(U(name), 1, GL_FALSE, m.Data());
}
