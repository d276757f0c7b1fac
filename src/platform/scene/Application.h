#pragma once

#include <string>

/// Facts about the running application.
namespace Application {
/// True in the browser build: the page owns the frame loop, the audio and the file system.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

/// The version string of this build ("0.1.0").
std::string Version();
/// The application identifier the stores know this build by ("org.wickmaw.game").
std::string Identifier();
} // namespace Application
