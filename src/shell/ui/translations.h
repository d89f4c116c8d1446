#pragma once
// The toolkit's own texts (question buttons, file, font and colour dialogs,
// edit menus) in Simplified Chinese.
class QApplication;
class QCoreApplication;

namespace numpick {

// Makes the toolkit format in Chinese whatever the system's locale is:
// sizes and dates in its file dialogs ("322 字节"), numbers, calendars, and
// the browser engine's own pages ("无法访问此网站"). Call right after the
// QApplication is made, before any dialog or browser view.
void useChineseLocale(QApplication& app);

// Installs Qt's zh_CN catalogue from the toolkit's translations directory,
// else from beside the executable (where a Windows build ships it). False
// when no catalogue was found; the toolkit then speaks English.
bool installToolkitTranslations(QCoreApplication& app);

} // namespace numpick
