#pragma once
// Between the core's UTF-16 texts with CR LF line ends and Qt's edit boxes,
// which hold LF.
#include <QString>

#include <string>
#include <string_view>

namespace numpick {

inline QString qs(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

inline std::u16string u16(const QString& s)
{
    return s.toStdU16String();
}

// CR LF → LF for showing a core text in an edit box.
inline QString displayText(std::u16string_view s)
{
    QString q = qs(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

// An edit box's text with CR LF line ends, as the files and reports hold it.
inline std::u16string crlfText(const QString& s)
{
    QString q = s;
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return q.toStdU16String();
}

} // namespace numpick
