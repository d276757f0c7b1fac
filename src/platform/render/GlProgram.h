#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class Color;
class Matrix4x4;
class Vector3;

/// A linked GL shader program of the current context, with its uniform locations looked up once.
/// Not freed on destruction: the owner calls Free while the context that made it is current.
class GlProgram {
public:
    /// Keeps the sources (which must outlive the program) to build them when the program is first used.
    void Define(const char* vertex, const char* fragment, const char* name);
    /// Compiles both stages and links them now (or loads the cached binary). A stage that does not
    /// compile or a program that does not link is logged (as the shader or program `name`) and the
    /// program draws nothing.
    void Build(const char* vertex, const char* fragment, const char* name);
    /// Deletes the program; safe when none was built.
    void Free();
    /// Makes it the current program, building it first if it was only defined.
    void Use();
    /// Builds it now if it was only defined.
    void Link() { EnsureBuilt(); }
    /// GL name of the program (0 before Build).
    uint32_t Id() const { return m_id; }
    /// Location of a uniform (-1 when the program has none of that name), cached after the first ask.
    int32_t U(const char* name);

    /// Sets a uniform of the current program (which must be this one).
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, float x, float y);
    void Set(const char* name, const Vector3& v);
    /// Sets an RGB (vec3) uniform; Set4 sets RGBA.
    void Set(const char* name, const Color& c);
    void Set4(const char* name, const Color& c);
    void Set(const char* name, const Matrix4x4& m);

private:
    void EnsureBuilt();
    void CompileAndLink();

    const char* m_vertex = nullptr;
    const char* m_fragment = nullptr;
    const char* m_name = "";
    uint32_t m_id = 0;
    std::unordered_map<std::string, int32_t> m_locations;
};
