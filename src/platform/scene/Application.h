#pragma once

#include <string>

/// Facts about the running application.
namespace Application {
/// The version string of this build ("0.1.0").
std::string Version();
/// The application identifier the stores know this build by ("org.wickmaw.game").
std::string Identifier();
} // namespace Application
