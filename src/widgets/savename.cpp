/*
 * Turns the name chosen in a save dialog into the path to write, or into a refusal to show. A name
 * is checked for wildcards, then given a suffix if it lacks one, and only a path changed that way
 * is checked against the files on disk.
 */
#include "widgets/savename.h"

#include "platform/appinfo.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QFileDialog>
#include <QFileInfo>

namespace numpick {

SaveName confirmSaveName(QWidget* parent, const QString& chosen, const QString& suffix, const QString& verb)
{
    const QFileInfo info(chosen);
    // Only the last part of the path counts. One arg call fills both places, so a %2 in the file
    // name stays as typed.
    if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?')))
        return {{}, QStringLiteral("文件名“%1”含有通配符 * 或 ?，没有%2，请换一个文件名。").arg(info.fileName(), verb)};
    // Any suffix is kept, not only the wanted one: "draws.txt" stays so when `suffix` is "csv".
    if (!info.suffix().isEmpty())
        return {chosen, {}};
    QString path = chosen;
    // "draws." and "draws..." have an empty suffix too; both become "draws.csv".
    while (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    path += QLatin1Char('.') + suffix;
    if (QFileInfo::exists(path) &&
        askQuestion(parent, qs(kWindowTitle), QStringLiteral("“%1”已存在，是否替换？").arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {{}, QStringLiteral("没有%1。").arg(verb)};
    return {path, {}};
}

SaveName askSaveName(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                     const QString& suffix, const QString& verb)
{
    const QString file = QFileDialog::getSaveFileName(parent, title, start, filter);
    if (file.isEmpty())
        return {};
    return confirmSaveName(parent, file, suffix, verb);
}

} // namespace numpick
