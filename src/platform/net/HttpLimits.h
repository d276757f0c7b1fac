#pragma once

#include <cstddef>
#include <string>

/// What one HTTP fetch may cost. Every transfer is HTTPS with the peer and host verified.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    /// Bodies longer than this are abandoned as they arrive.
    size_t maxBodyBytes = 64 * 1024;
    long maxRedirects = 3;
    /// A transfer slower than this many bytes a second for lowSpeedSeconds is abandoned.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 5;
    /// Tests only: plain http to a loopback address (127.0.0.0/8, localhost, [::1]) is allowed too.
    bool allowLoopbackHttp = false;
};
