#pragma once
// What a name typed into a save dialog means. The dialog asks about
// replacing the name as typed, so a suffix added here brings its own
// question; a wildcard is a filter the dialog did not take, never the name
// of a file meant.
#include <QString>

class QWidget;

namespace numpick {

struct SaveName {
    QString path; // empty: nothing is to be written
    QString refusal; // with no path: why, for the page's hint
};

// `chosen` as the dialog returned it; `suffix` without the dot ("csv"),
// added to a name that has none; `verb` what the refusal says was not done
// ("导出", "保存"). Asks before a suffixed name replaces a file: the caller
// holds the ModalGuard.
SaveName confirmSaveName(QWidget* parent, const QString& chosen, const QString& suffix, const QString& verb);

// The save dialog (`filter` such as "PNG 图片 (*.png)") and then
// confirmSaveName; no path and no refusal: the user closed the dialog.
// The caller holds the ModalGuard.
SaveName askSaveName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                     const QString& suffix, const QString& verb);

} // namespace numpick
