#pragma once
// What every page may ask of the main window: shared state, the settings'
// door, queries to the other pages and the always-on-top rule. Pages know
// this interface, never each other; they talk through it and through the
// hooks and signals of Page.
#include "analysis/killrecordstore.h"
#include "bets/store.h"
#include "catalogue/catalogue.h"
#include "history/store.h"
#include "net/siteurl.h"
#include "platform/programdir.h"
#include "platform/settingkeys.h"
#include "settings/settings.h"
#include "widgets/page.h"

#include <QString>

namespace numpick {

class AppShell {
public:
    virtual ~AppShell() = default;

    virtual const ProgramDir& programDir() const = 0;
    virtual const CategoryCatalogue& catalogue() const = 0;
    virtual const SettingsState& settings() const = 0;
    // The main window's current title text.
    virtual QString titleText() const = 0;

    // The one door for settings, whoever changes them. The values are
    // written into the settings file in one replace; once they are, the
    // edit changes the running settings, the window follows each key of a
    // change that edits them (always on top, look, the zodiac year's
    // catalogue), and every built page hears of each key (settingChanged),
    // the page that made the change too. A failed write changes nothing
    // and returns the error for the page to show: nothing is kept silently.
    virtual Result<void> changeSettings(const SettingsChange& change) = 0;
    // The same for keys only the file holds, or the running settings saved
    // as they are.
    Result<void> writeSettings(std::vector<SettingValue> values)
    {
        return changeSettings({.written = std::move(values)});
    }

    // The loaded draw history, which every page that shows draws reads and
    // listens to.
    virtual history::HistoryStore& history() = 0;
    // The player's saved bets and odds, with those not written yet.
    virtual bets::BetStore& bets() = 0;
    // The kills locked before their draws.
    virtual analysis::KillRecordStore& killRecords() = 0;

    // The answer of the first built page, in page order, that answers the
    // query; empty when none does.
    virtual NumberSet ask(NumbersQuery query) const = 0;

    // A path on the publisher's web site (setting 服务器 / 网站).
    virtual SiteUrl publisherUrl(const QString& path) const = 0;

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
