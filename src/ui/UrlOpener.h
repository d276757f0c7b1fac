#pragma once

#include "core/Registered.h"

#include <string>

/// Opens an address in the desktop's browser or the phone's store. The platform service implements this
/// and registers itself; until it does, ServiceCalls logs each address instead.
class UrlOpener : public Registered<UrlOpener> {
public:
    static constexpr const char* kMissing = "Links: no URL opener is registered; addresses are logged only";

    virtual void OpenURL(const std::string& url) = 0;

protected:
    ~UrlOpener() = default;
};
