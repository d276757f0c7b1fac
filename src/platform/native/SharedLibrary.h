#pragma once

/// A system library opened when it is first needed rather than at start, so it and everything it links
/// cost nothing in runs that never use it. It stays loaded for the rest of the run.
class SharedLibrary {
public:
    /// Opens `soname` (such as "libcurl.so.4"); IsOpen() is false when the system does not have it.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    /// Points `function` at the library's `name`; false (and nullptr) when it has none.
    template <class F> bool Bind(F*& function, const char* name) const {
        function = reinterpret_cast<F*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* m_handle = nullptr;
};
