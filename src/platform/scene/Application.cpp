/*
 * Returns the version and identifier fixed at compile time; a build without a version fails, while
 * the identifier has a default.
 */
#include "platform/scene/Application.h"

#ifndef WICKMAW_VERSION
#error "WICKMAW_VERSION comes from the project's version in CMakeLists.txt"
#endif

#ifndef WICKMAW_APP_ID
#define WICKMAW_APP_ID "org.wickmaw.game"
#endif

std::string Application::Version() { return WICKMAW_VERSION; }
std::string Application::Identifier() { return WICKMAW_APP_ID; }
