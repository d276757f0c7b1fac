#pragma once

#include "platform/render/QualitySettings.h"

#include <string>

/// Picks a quality level for the machine from the current GL context: a software driver gets Low; other
/// drivers are timed filling a 1280x720 target a few times.
class QualityProbe {
public:
    static QualityLevel Pick();
    /// True for driver names of software rasterisers.
    static bool IsSoftware(const std::string& rendererName);
    /// The level for a measured time of one 1280x720 fill, in milliseconds.
    static QualityLevel ForFillTime(double milliseconds);
};
