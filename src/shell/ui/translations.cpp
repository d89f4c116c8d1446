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

#include <iterator>
#include <string_view>

namespace numpick {

namespace {

// As a Chinese desktop writes a file's size: "322 字节", "29.4 KB",
// "44.8 MB" (units of 1024, one decimal). The locale's own names are the
// IEC ones (KiB, MiB), which players do not know.
QString chineseDataSize(qint64 bytes)
{
    const QLocale locale;
    if (bytes < 1024)
        return locale.toString(bytes) + QStringLiteral(" 字节");
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes) / 1024;
    size_t unit = 0;
    // 1023.96 KB reads as 1.0 MB, not 1024.0 KB.
    while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    return locale.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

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
            return chineseDataSize(files->size(source));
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

// Texts the toolkit's catalogue leaves in English words. Installed after
// the catalogue, so its entries win.
class ToolkitWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        struct Word {
            std::string_view context, source;
            const char16_t* chinese;
        };
        static constexpr Word kWords[] = {
            // The colour dialog's box for the colour as #rrggbb.
            {"QColorDialog", "&HTML:", u"颜色代码(&H)："},
        };
        for (const Word& w : kWords)
            if (context && source && w.context == context && w.source == source)
                return QString::fromUtf16(w.chinese);
        return QTranslator::translate(context, source, disambiguation, n);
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
            QCoreApplication::installTranslator(new ToolkitWords(&app));
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace numpick
