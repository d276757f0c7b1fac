#pragma once

#include "platform/native/UrlOpener.h"

/// Opens https addresses with the system's browser (SystemBrowser). Anything that is not
/// https is refused and logged. In headless runs it only logs the address.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(bool headless) : m_headless(headless) {}
    bool Open(const std::string& url) override;

private:
    bool m_headless;
};
