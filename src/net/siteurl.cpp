#include "net/siteurl.h"

#include "platform/settingkeys.h"

namespace numpick {

QString siteMissingText()
{
    return QString::fromStdU16String(std::u16string(kSiteMissingText));
}

SiteUrl joinSiteUrl(const QString& base, const QString& path)
{
    const QString trimmed = base.trimmed();
    if (trimmed.isEmpty())
        return {QUrl(), siteMissingText()};
    QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {QUrl(), QStringLiteral(
                            "网站地址“%1”无效：须以 http:// 或 https:// 开头并带有主机名（“软件设置”页的“数据网站”）。")
                            .arg(trimmed)};

    QString relative = path;
    QString fragment;
    if (const qsizetype hash = relative.indexOf(QLatin1Char('#')); hash >= 0) {
        fragment = relative.mid(hash + 1);
        relative.truncate(hash);
    }
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    if (!relative.startsWith(QLatin1Char('/')))
        relative.prepend(QLatin1Char('/'));
    url.setPath(prefix + relative);
    url.setQuery(QString());
    if (fragment.isEmpty())
        url.setFragment(QString());
    else
        url.setFragment(fragment);
    return {url, QString()};
}

} // namespace numpick
