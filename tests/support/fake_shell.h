#pragma once
// A main window stand-in for page tests: shared state, and a record of what
// the page asked of the window. Every page test derives from it or uses it
// as it is, so a new AppShell method is added here once.
#include "net/siteurl.h"
#include "widgets/appshell.h"

#include <QString>
#include <QStringList>

#include <filesystem>

namespace numpick::test {

class FakeShell : public AppShell {
public:
    explicit FakeShell(std::filesystem::path dir = {}) : dir_(std::move(dir)) { }
    const ProgramDir& programDir() const override { return dir_; }
    const CategoryCatalogue& catalogue() const override { return CategoryCatalogue::forYear(settings_.catalogueYear); }
    const SettingsState& settings() const override { return settings_; }
    SettingsState& mutableSettings() override { return settings_; }
    QString titleText() const override { return QStringLiteral("墨川选号助理2019"); }
    QWidget* mainWidget() override { return nullptr; }
    void selectPage(int page) override { selectedPages << page; }
    void showPage(int page) override { shownPages << page; }
    void appendToMemoAndSave(const QString& text) override { memoAppends << text; }
    void showInPanel(const QString& text) override { shownInPanel << text; }
    void clearStatisticsInput() override
    {
        statisticsInput.clear();
        ++statisticsClears;
    }
    void appendStatisticsInput(const QString& text) override { statisticsInput += text; }
    void runStatistics() override { ++statisticsRuns; }
    bool isOpened(const QString& pageName) const override { return opened.contains(pageName); }
    void markOpened(const QString& pageName) override { opened << pageName; }
    SiteUrl publisherUrl(const QString& path) const override
    {
        return joinSiteUrl(QString::fromStdU16String(settings_.siteUrl), path);
    }
    void setNavigationEnabled(bool on) override { navigationEnabled = on; }
    void suspendAlwaysOnTop() override { ++suspends; }
    void restoreAlwaysOnTop() override { ++restores; }
    void applyAlwaysOnTop(bool on) override { onTop = on; }
    void applyLook(ThemeStyle l) override { look = l; }
    void applyPanelLayout(PanelLayout l) override { layout = l; }
    void applyCatalogueYear(int year) override { settings_.catalogueYear = year; }

    QList<int> selectedPages, shownPages;
    QStringList memoAppends, shownInPanel, opened;
    bool navigationEnabled = true;
    QString statisticsInput;
    int statisticsClears = 0, statisticsRuns = 0, suspends = 0, restores = 0;
    bool onTop = false;
    ThemeStyle look = ThemeStyle::Standard;
    PanelLayout layout = PanelLayout::Number;

    // Open to the tests.

    ProgramDir dir_;
    SettingsState settings_;
};

} // namespace numpick::test
