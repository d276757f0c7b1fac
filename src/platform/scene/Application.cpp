#include "platform/scene/Application.h"

#ifndef WICKMAW_VERSION
#define WICKMAW_VERSION "0.1.0"
#endif

std::string Application::Version() { return WICKMAW_VERSION; }
