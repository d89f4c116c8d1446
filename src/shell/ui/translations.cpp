#include "shell/ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace numpick {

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
