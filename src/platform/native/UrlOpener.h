#pragma once

#include <string>

/// Opens an address in the system's browser or store app. Main thread.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// False when nothing could be asked to open it.
    virtual bool Open(const std::string& url) = 0;
};
