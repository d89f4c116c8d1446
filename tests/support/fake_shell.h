#pragma once
// A main window stand-in for page tests: shared state, and a record of what
// the page asked of the window. Every page test derives from it or uses it
// as it is, so a new AppShell method is added here once.
#include "net/siteurl.h"
#include "widgets/appshell.h"
#include "widgets/page.h"

#include <QString>
#include <QStringList>

#include <filesystem>

namespace numpick::test {

class FakeShell : public AppShell {
public:
    explicit FakeShell(std::filesystem::path dir = {})
        : dir_(std::move(dir)),
          history_(dir_.historyFile(), dir_.historyBackup(), dir_.configFile()),
          bets_(dir_.betsFile(), dir_.oddsFile()),
          killRecords_(dir_.killRecordFile())
    {
    }
    const ProgramDir& programDir() const override { return dir_; }
    const CategoryCatalogue& catalogue() const override { return CategoryCatalogue::forYear(settings_.catalogueYear); }
    const SettingsState& settings() const override { return settings_; }
    SettingsState& mutableSettings() override { return settings_; }
    QString titleText() const override { return QStringLiteral("墨川选号助理2019"); }
    QWidget* mainWidget() override { return nullptr; }
    void showPage(Page& page) override { shownPages << &page; }
    void showFirstPage() override { shownPages << nullptr; }
    history::HistoryStore& history() override { return history_; }
    bets::BetStore& bets() override { return bets_; }
    analysis::KillRecordStore& killRecords() override { return killRecords_; }
    Result<void> writeSettings(const std::vector<SettingValue>& values) override
    {
        auto written = numpick::writeSettings(dir_.configFile(), values);
        if (written)
            for (const SettingValue& v : values)
                writtenSettings << v.id;
        return written;
    }
    NumberSet struckNumbers() const override { return struck; }
    bool isOpened(const QString& pageName) const override { return opened.contains(pageName); }
    void markOpened(const QString& pageName) override { opened << pageName; }
    SiteUrl publisherUrl(const QString& path) const override
    {
        return joinSiteUrl(QString::fromStdU16String(settings_.siteUrl), path);
    }
    void setNavigationEnabled(bool on) override { navigationEnabled = on; }
    void suspendAlwaysOnTop() override { ++suspends; }
    void restoreAlwaysOnTop() override { ++restores; }

    QList<Page*> shownPages; // nullptr: the first page
    QList<SettingId> writtenSettings;
    QStringList opened;
    NumberSet struck; // the picking panel's struck Numbers
    bool navigationEnabled = true;
    int suspends = 0, restores = 0;

    // Open to the tests.

    ProgramDir dir_;
    SettingsState settings_;
    history::HistoryStore history_;
    bets::BetStore bets_;
    analysis::KillRecordStore killRecords_;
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
