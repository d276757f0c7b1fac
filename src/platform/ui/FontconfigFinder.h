#pragma once

#include "platform/ui/FontFinder.h"

/// Desktop only: faces through fontconfig, as other programs find them, whatever the distribution's
/// folders. A family that is missing falls back to fontconfig's choice of sans-serif face.
class FontconfigFinder final : public FontFinder {
public:
    /// Lets fontconfig free its configuration and caches, when this finder started it.
    ~FontconfigFinder() override;
    std::string Find(const std::string& family, FontStyle style) const override;

private:
    mutable bool m_started = false;
};
