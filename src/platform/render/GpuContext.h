#pragma once

#include <cstdint>

/// Tracks which GL context is current, so GPU objects (meshes, textures, the renderer's own
/// buffers) know when their handles belong to a context that is gone and must be made again.
/// Main thread only.
class GpuContext {
public:
    /// A fresh id for a newly created context; never 0, never reused.
    static uint32_t NewId();
    /// Id of the current context, 0 when none is current.
    static uint32_t Current() { return s_current; }
    /// Called by the context owners (Window, OffscreenContext) when they make a context current or drop it.
    static void SetCurrent(uint32_t id) { s_current = id; }

private:
    static inline uint32_t s_current = 0;
    static inline uint32_t s_next = 1;
};
