#pragma once

/// Where the UI's faces come from on this platform: fontconfig on the desktop, the faces packed with the
/// page in the browser.
namespace SystemFonts {
/// Sets the font finder; false (with a log line naming what to install) when there is no face at all.
bool Choose();
} // namespace SystemFonts
