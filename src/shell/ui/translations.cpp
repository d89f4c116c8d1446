#include "shell/ui/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace numpick {

namespace {

// The toolkit's file dialog formats sizes and dates with the system's
// locale, which Qt takes from the environment before main() runs (the
// browser engine's libraries already ask for it while they load), so
// changing the default locale leaves "322 bytes" there. The dialog's views
// show them through this proxy instead, in the default locale.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        if (index.column() == kDateColumn && files->lastModified(source).isValid())
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Gives every file dialog the toolkit draws itself the proxy, as it is
// shown (its views and model exist by then).
class ChineseFileDialogs : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched);
                dialog && !dialog->proxyModel() && dialog->findChild<QFileSystemModel*>())
                dialog->setProxyModel(new ChineseFileColumns(dialog));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void useChineseLocale(QApplication& app)
{
    // What QLocale() formats with: spin boxes, calendars, the file dialogs'
    // columns above, and the browser engine, which takes its language from
    // it when it starts.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    app.installEventFilter(new ChineseFileDialogs(&app));
}

bool installToolkitTranslations(QCoreApplication& app)
{
    const QString beside = QCoreApplication::applicationDirPath();
    const QString candidates[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QDir(beside).filePath(QStringLiteral("translations")), beside};
    for (const QString& dir : candidates) {
        // qt_zh_CN names the per-module catalogues, which load with it.
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qt_zh_CN"), dir) && QCoreApplication::installTranslator(translator)) {
            // The browser panels' own menus live in a catalogue of their own.
            auto* web = new QTranslator(&app);
            if (!web->load(QStringLiteral("qtwebengine_zh_CN"), dir) || !QCoreApplication::installTranslator(web))
                delete web;
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace numpick
