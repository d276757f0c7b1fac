/*
 * Decides from the text of a URL alone whether it may be fetched, without resolving names.
 * RefusalOf compares the lower-cased scheme and host, and an empty host from HostOf stands for any
 * address it cannot accept.
 */
#include "platform/net/HttpAddress.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The host of an absolute URL ("http://127.0.0.1:8080/x" gives "127.0.0.1"), lower-cased.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return "";
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return ""; // no credentials in the address
    // An IPv6 host contains colons, so it is cut after the bracket: "[::1]:8080" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (!authority.empty() && authority[0] == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}
} // namespace

std::string HttpAddress::RefusalOf(const std::string& url, const HttpLimits& limits) {
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    const std::string host = HostOf(url);
    if (host.empty()) return "not an absolute address with a host";
    if (scheme == "https") return "";
    if (scheme == "http" && limits.allowLoopbackHttp && IsLoopback(host)) return "";
    return "only https addresses are fetched";
}
