#pragma once

#include <string>

/// The name of the GL driver of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"); in a browser
/// the real driver behind WebGL where the browser tells it. Empty when nothing says.
std::string GpuDriverName();
