#pragma once
// What a page may ask of the main window: shared state, page switches and
// the hand-offs between pages. Pages know this interface, never each other.
#include "catalogue/catalogue.h"
#include "net/siteurl.h"
#include "platform/programdir.h"
#include "shell/settings.h"

#include <QString>

class QWidget;

namespace numpick {

enum PageIndex {
    PagePicking = 0,
    PageStats = 1,
    PageForecast = 2,
    PageLive = 3,
    PageMemo = 4,
    PageHistory = 5,
    PageReference = 6,
    PageSettings = 7,
    PageHelp = 8,
    PageUpdate = 9,
    PageCount = 10,
};

class AppShell {
public:
    virtual ~AppShell() = default;

    virtual const ProgramDir& programDir() const = 0;
    virtual const CategoryCatalogue& catalogue() const = 0;
    virtual const SettingsState& settings() const = 0;
    virtual SettingsState& mutableSettings() = 0;
    // The main window's current title text.
    virtual QString titleText() const = 0;
    virtual QWidget* mainWidget() = 0;

    // As a click on the page's navigation button: press it, show the page,
    // move the focus and run the page's first-visit or every-switch action.
    virtual void selectPage(int page) = 0;
    // Shows a page and presses its navigation button without the page's
    // actions (used by the copy-to-memo hand-offs).
    virtual void showPage(int page) = 0;

    // Copy-to-memo: show the memo page, press its button, append the text at
    // the end of the memo and save it.
    virtual void appendToMemoAndSave(const QString& text) = 0;
    // The memo's "show in panel": the picking panel keeps exactly the
    // Numbers of the text.
    virtual void showInPanel(const QString& text) = 0;

    // The statistics counter's input box, for the history hand-off.
    virtual void clearStatisticsInput() = 0;
    virtual void appendStatisticsInput(const QString& text) = 0;
    virtual void runStatistics() = 0;

    // OpenedPages: a page's web panels get their first addresses once a run.
    virtual bool isOpened(const QString& pageName) const = 0;
    virtual void markOpened(const QString& pageName) = 0;
    // A path on the publisher's web site (setting 服务器 / 网站).
    virtual SiteUrl publisherUrl(const QString& path) const = 0;
    virtual void setNavigationEnabled(bool on) = 0;

    // Always-on-top is cleared while a question box is up and restored
    // afterwards only when the setting asks for it.
    virtual void suspendAlwaysOnTop() = 0;
    virtual void restoreAlwaysOnTop() = 0;

    // The settings page's immediate effects.
    virtual void applyAlwaysOnTop(bool on) = 0;
    virtual void applyLook(ThemeStyle look) = 0;
    virtual void applyPanelLayout(PanelLayout layout) = 0;
    // Rebuilds what shows zodiac or element data for another year.
    virtual void applyCatalogueYear(int year) = 0;
};

} // namespace numpick
