#pragma once

#include <string>

/// How one fetch ended: `ok` only for a complete 2xx answer within the limits.
struct HttpResult {
    bool ok = false;
    long status = 0;     ///< HTTP status, 0 when no answer came.
    std::string body;    ///< The body when ok.
    std::string error;   ///< One line saying what went wrong when not ok.
};
