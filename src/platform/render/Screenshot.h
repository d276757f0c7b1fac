#pragma once

#include <string>

class Engine;

/// Writes the current frame of an engine's scenes to a PNG.
class Screenshot {
public:
    /// Renders the loaded scenes at width x height (pixels; 0 means the engine's screen size) into a
    /// framebuffer of its own and writes it to `path`. Uses the current GL context (a window's) when there
    /// is one, else makes an offscreen one for the shot. The renderer's output is left as it was.
    /// False (logged) when no context can be made or the file cannot be written.
    static bool Capture(Engine& engine, const std::string& path, int width = 0, int height = 0);
    /// For a run with no window that will take a shot: the offscreen driver starts loading now, on a
    /// thread, instead of when the shot is due. Nothing to do where the page owns the context.
    static void LoadDriverAhead();
};
