/*
 * Checks the configured base address and builds page URLs from it. joinSiteUrl trims and strictly
 * parses the base, has isWebAddress vet it, then hangs the path on it; a failure comes back as an
 * empty URL with a message. isCompleteSiteAddress runs that same join first and then examines the
 * host in the typed text, so it never accepts a base that joinSiteUrl refuses.
 */
#include "net/siteurl.h"

#include "platform/settingkeys.h"

#include <algorithm>

namespace numpick {

QString siteMissingText()
{
    return QString::fromStdU16String(std::u16string(kSiteMissingText));
}

namespace {

bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isCompleteSiteAddress(const QString& base)
{
    const QString trimmed = base.trimmed();
    // Success here also guarantees a "://" in the text, which the search below relies on.
    if (!joinSiteUrl(trimmed, QString()).error.isEmpty())
        return false;
    // The host as typed: the parsed one is already rewritten ("1" is
    // 0.0.0.1 there).
    QStringView host = QStringView(trimmed).mid(trimmed.indexOf(QLatin1String("://")) + 3);
    for (const char16_t stop : {u'/', u'?', u'#'})
        if (const qsizetype end = host.indexOf(QChar(stop)); end >= 0)
            host.truncate(end);
    // Runs after the path is cut off, because an @ in the path would otherwise be taken for the
    // end of the user info.
    if (const qsizetype at = host.lastIndexOf(QLatin1Char('@')); at >= 0)
        host = host.mid(at + 1);
    // Must come before the port is cut: an IPv6 address has colons of its own.
    if (host.startsWith(QLatin1Char('[')))
        return host.contains(QLatin1Char(']'));
    if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0)
        host.truncate(colon);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QList<QStringView> labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    bool numeric = true;
    for (QStringView label : labels) {
        // Catches "example..com" and a trailing dot alike.
        if (label.isEmpty())
            return false;
        numeric = numeric && allDigits(label);
    }
    if (numeric) {
        if (labels.size() != 4)
            return false;
        // The length test comes first, so toInt sees three digits at most and cannot overflow.
        for (QStringView label : labels)
            if (label.size() > 3 || label.toInt() > 255)
                return false;
        return true;
    }
    const QStringView top = labels.last();
    return top.size() >= 2 && !allDigits(top);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

SiteUrl joinSiteUrl(const QString& base, const QString& path)
{
    const QString trimmed = base.trimmed();
    if (trimmed.isEmpty())
        return {QUrl(), siteMissingText()};
    QUrl url(trimmed, QUrl::StrictMode);
    if (!isWebAddress(url))
        return {QUrl(), QStringLiteral(
                            "网站地址“%1”无效：须以 http:// 或 https:// 开头并带有主机名（“软件设置”页的“数据网站”）。")
                            .arg(trimmed)};

    QString relative = path;
    QString fragment;
    // The fragment is split off because setPath would encode the # as part of the path.
    if (const qsizetype hash = relative.indexOf(QLatin1Char('#')); hash >= 0) {
        fragment = relative.mid(hash + 1);
        relative.truncate(hash);
    }
    // Trailing slashes go and one leading slash is ensured, so "/prefix/" and "soft.htm" give
    // "/prefix/soft.htm".
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    if (!relative.startsWith(QLatin1Char('/')))
        relative.prepend(QLatin1Char('/'));
    url.setPath(prefix + relative);
    // A null string removes the base's own query together with its question mark; the fragment
    // below is cleared the same way.
    url.setQuery(QString());
    if (fragment.isEmpty())
        url.setFragment(QString());
    else
        url.setFragment(fragment);
    return {url, QString()};
}

} // namespace numpick
