#pragma once

#include "platform/net/HttpLimits.h"

#include <string>

/// Which addresses the HTTP clients may fetch.
struct HttpAddress {
    /// Why `url` may not be fetched under `limits` (not https, or plain http off loopback); empty when it may.
    static std::string RefusalOf(const std::string& url, const HttpLimits& limits);
};
