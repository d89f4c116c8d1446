#pragma once
// The toolkit's own texts (question buttons, file, font and colour dialogs,
// edit menus) in Simplified Chinese.
class QCoreApplication;

namespace numpick {

// Installs Qt's zh_CN catalogue from the toolkit's translations directory,
// else from beside the executable (where a Windows build ships it). False
// when no catalogue was found; the toolkit then speaks English.
bool installToolkitTranslations(QCoreApplication& app);

} // namespace numpick
