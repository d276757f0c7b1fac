#pragma once

#include "core/ServerData.h"

#include <cstddef>
#include <optional>
#include <string>

/// Reads the remote configuration's text (fetched, or the cached copy) into a ServerData record.
class RemoteConfigText {
public:
    /// Longest text read; anything longer is refused unread.
    static constexpr size_t kMaxTextBytes = 16 * 1024;

    /// The record a text gives, every field from the initial values unless the text sets it; nothing for
    /// empty text, text that is no JSON object, a member of the wrong type, or text over kMaxTextBytes
    /// (`error` says which).
    static std::optional<ServerData> Parse(const std::string& text, std::string& error);
};
