#pragma once
// The publisher's web site is a setting (section "服务器", key "网站"): a
// base address every page's own paths hang on.
#include <QString>
#include <QUrl>

namespace numpick {

struct SiteUrl {
    QUrl url; // valid only when error is empty
    QString error; // what the user has to fix
};

// Whether a browser would open the address as a web page: valid, http or
// https, with a host. A javascript: or file: address would run or open
// something else.
bool isWebAddress(const QUrl& url);

// Base "http://host/prefix/" + path "/soft/soft.htm#frag" →
// "http://host/prefix/soft/soft.htm#frag". Bases that are empty, not http or
// https, or without a host are refused with a message saying what to set.
SiteUrl joinSiteUrl(const QString& base, const QString& path);

// Whether a base address being typed looks finished: joinSiteUrl takes it
// and its host is whole as written (four parts of an IPv4 address, an IPv6
// address in brackets, localhost, or a name with a dot and a top-level part
// of two or more letters). "http://1", which a browser takes for 0.0.0.1,
// and "http://example.c" are not.
bool isCompleteSiteAddress(const QString& base);

// The message for a missing base address, shown wherever a publisher page
// would be.
QString siteMissingText();

} // namespace numpick
