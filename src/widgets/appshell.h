#pragma once
// What a page may ask of the main window: shared state, page switches and
// the always-on-top rule. Pages know this interface, never each other; they
// talk through the hooks and signals of Page.
#include "analysis/killrecordstore.h"
#include "bets/store.h"
#include "catalogue/catalogue.h"
#include "history/store.h"
#include "net/siteurl.h"
#include "platform/programdir.h"
#include "platform/settingkeys.h"
#include "settings/settings.h"

#include <QString>

class QWidget;

namespace numpick {

class Page;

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

    // Brings a page to the front and presses its navigation button (if it
    // has one) without the page's actions, as a hand-off does.
    virtual void showPage(Page& page) = 0;
    // The first page of the table, the same way.
    virtual void showFirstPage() = 0;

    // Writes the values into the settings file in one replace and, once
    // they are written, tells every page which keys changed. A page shows
    // the error: nothing it changed is kept silently.
    virtual Result<void> writeSettings(const std::vector<SettingValue>& values) = 0;

    // The loaded draw history, which every page that shows draws reads and
    // listens to.
    virtual history::HistoryStore& history() = 0;
    // The player's saved bets and odds, with those not written yet.
    virtual bets::BetStore& bets() = 0;
    // The kills locked before their draws.
    virtual analysis::KillRecordStore& killRecords() = 0;

    // The Numbers the picking panel shows struck now, read when a page takes
    // them as its starting point.
    virtual NumberSet struckNumbers() const = 0;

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
};

// Held around every modal dialog: always-on-top is cleared while the dialog
// is up, so it cannot hide behind another topmost window, and restored when
// the guard goes, only if the setting asks for it.
class ModalGuard {
public:
    explicit ModalGuard(AppShell& shell) : shell_(&shell) { shell.suspendAlwaysOnTop(); }
    ~ModalGuard()
    {
        if (shell_)
            shell_->restoreAlwaysOnTop();
    }
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;
    // The window is closing: nothing to restore.
    void dismiss() { shell_ = nullptr; }

private:
    AppShell* shell_;
};

} // namespace numpick
