#pragma once
// What every page may ask of the main window: shared state, the settings'
// door, queries to the other pages and the always-on-top rule. Pages know
// this interface, never each other; they talk through it and through the
// hooks and signals of Page.
#include "analysis/killrecordstore.h"
#include "bets/store.h"
#include "catalogue/catalogue.h"
#include "history/store.h"
#include "lottery/lotteries.h"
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
    // The main window's current title text: the program's name, and the
    // lottery in force once there are several.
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

    // The lotteries, each one set of the stores below; those are the stores
    // of the lottery in force.
    virtual lottery::Lotteries& lotteries() = 0;
    // The loaded draw history, which every page that shows draws reads and
    // listens to.
    history::HistoryStore& history() { return *lotteries().current().history; }
    // The player's saved bets and odds, with those not written yet.
    bets::BetStore& bets() { return *lotteries().current().bets; }
    // The kills locked before their draws.
    analysis::KillRecordStore& killRecords() { return *lotteries().current().killRecords; }

    // Another lottery in force: its stores take over every view, each
    // announcing its data as a reload does, and the choice is written into
    // the settings file; every page hears SettingId::CurrentLottery. A
    // failed write holds the switch for this run and is returned.
    Result<void> switchLottery(size_t index)
    {
        lottery::Lotteries& all = lotteries();
        if (index >= all.size() || index == all.currentIndex())
            return success();
        lottery::LotteryList after = all.list();
        after.current = index;
        const auto edit = [&all, index](SettingsState&) { (void)all.switchTo(index); };
        auto written = changeSettings({.written = {lottery::currentLotteryValue(after)}, .edit = edit});
        if (!written)
            (void)changeSettings({.edited = {SettingId::CurrentLottery}, .edit = edit});
        return written;
    }
    // A change of the list planned by lotteries(): its folder made or moved,
    // its values written in one replace, then in force; every page hears
    // SettingId::LotteryList. What to tell the player, or why nothing
    // changed (a folder put back when the file did not take the change).
    Result<std::u16string> changeLotteries(const lottery::LotteryChange& change)
    {
        lottery::Lotteries& all = lotteries();
        if (auto prepared = all.prepare(change); !prepared)
            return prepared.error();
        auto written =
            changeSettings({.written = change.values, .edit = [&all, &change](SettingsState&) { all.commit(change); }});
        if (!written) {
            all.undo(change);
            return written.error();
        }
        return change.message;
    }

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
