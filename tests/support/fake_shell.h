#pragma once
// A main window stand-in for page tests: shared state, a record of what the
// page asked of the window, and the window's announcements: a change of
// settings reaches every page there is, as the window's reaches every built
// page. Every page test derives from it or uses it as it is, so a new
// AppShell method is added here once.
#include "net/siteurl.h"
#include "widgets/appshell.h"
#include "widgets/page.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace numpick::test {

class FakeShell : public AppShell {
public:
    explicit FakeShell(std::filesystem::path dir = {}) : dir_(std::move(dir)), lotteries_(dir_) { }
    const ProgramDir& programDir() const override { return dir_; }
    const CategoryCatalogue& catalogue() const override { return CategoryCatalogue::forYear(settings_.catalogueYear); }
    const SettingsState& settings() const override { return settings_; }
    // Changes the running settings behind the door: nobody hears of it.
    SettingsState& mutableSettings() { return settings_; }
    QString titleText() const override { return QStringLiteral("墨川选号助理2019"); }
    lottery::Lotteries& lotteries() override { return lotteries_; }
    Result<void> changeSettings(const SettingsChange& change) override
    {
        auto keys = applySettingsChange(dir_.configFile(), settings_, change);
        if (!keys)
            return keys.error();
        for (const SettingValue& v : change.written)
            writtenSettings << v.id;
        for (SettingId id : *keys) {
            for (Page* p : pages())
                p->settingChanged(id);
            if (change.edit && id == SettingId::CatalogueYear)
                for (Page* p : pages())
                    p->catalogueChanged();
        }
        return success();
    }
    NumberSet ask(NumbersQuery query) const override { return query == NumbersQuery::Struck ? struck : NumberSet{}; }
    SiteUrl publisherUrl(const QString& path) const override
    {
        return joinSiteUrl(QString::fromStdU16String(settings_.siteUrl), path);
    }
    void suspendAlwaysOnTop() override { ++suspends; }
    void restoreAlwaysOnTop() override { ++restores; }

    QList<SettingId> writtenSettings;
    NumberSet struck; // the Numbers another page shows struck
    int suspends = 0, restores = 0;

    // Every page alive, the pages of this shell.
    static QList<Page*> pages()
    {
        QList<Page*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<Page*>(w))
                out << p;
        return out;
    }

    // Open to the tests.

    ProgramDir dir_;
    SettingsState settings_;
    // Read from the directory's NumPick.ini as the window reads them.
    lottery::Lotteries lotteries_;
};

// What a page, or a part of one with its own handOff signal, hands on to
// other pages, in order.
class HandOffRecorder : public QObject {
public:
    template <class Sender> explicit HandOffRecorder(Sender* sender)
    {
        connect(sender, &Sender::handOff, this, [this](HandOff kind, const QString& text) {
            all.append({kind, text});
        });
    }
    QStringList texts(HandOff kind) const
    {
        QStringList out;
        for (const auto& [k, text] : all)
            if (k == kind)
                out << text;
        return out;
    }
    QList<std::pair<HandOff, QString>> all;
};

} // namespace numpick::test
