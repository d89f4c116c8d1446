#pragma once
// The network library for programs without widgets or an event loop of
// their own (the command-line tool). Standard types only, so callers stay
// free of Qt.
#include <string>
#include <string_view>

namespace numpick {

enum class FetchStatus { Ok, NotConnected, Failed };

struct BlockingFetch {
    FetchStatus status = FetchStatus::Failed;
    std::string body;
    std::u16string error; // for the user unless Ok
};

// One GET with the HttpClient's limits, waited for: timeoutMs without data,
// deadlineMs in all. A Qt application object
// is made for the call when the program has none. With checkConnection the
// platform's connectivity test comes first, except for addresses on this
// machine or the local network, which need no internet connection.
BlockingFetch fetchBlocking(std::u16string_view url, int timeoutMs, bool checkConnection, int deadlineMs = 60000);

struct SiteAddress {
    std::u16string url; // valid only when error is empty
    std::u16string error; // what the user has to fix
};

// joinSiteUrl for callers without Qt.
SiteAddress siteAddress(std::u16string_view base, std::u16string_view path);

} // namespace numpick
