#pragma once
// One page of the main window's page area (964 × 644), and what a page and
// the window say to each other: hooks the window calls on every built page
// in page order, and signals the window connects once where it builds the
// page. A page never knows another page or the window itself.
#include "catalogue/catalogue.h"
#include "platform/settingkeys.h"

#include <QStringList>
#include <QWidget>

#include <optional>

namespace numpick {

class AppShell;

// The start-up steps, in their fixed order; each page does its own part of
// each step.
enum class StartUpStep {
    LoadSettings, // the settings are read
    LoadFiles, // the player's files a page shows are read in
    RegisterTips, // the hover texts
    FillInputs, // inputs get their starting values (a date box: today)
    OpenWebPanels, // web panels shown at the start get their first addresses
};

// What the window's clock and life bring to every page.
enum class WindowEvent {
    RefreshTick, // the 100 ms refresh tick
    Settled, // once, five seconds after the window was made: what must not slow the start
    Destroying, // the window goes: the last chance to act (a program file to swap)
};

// Text one page passes to another; the page table says which page
// receives each kind.
enum class HandOff {
    AppendToMemo, // shown on the memo page, appended at the end and saved
    CountInStatistics, // replaces the statistics counter's input and counts it
    ShowInPanel, // the picking panel keeps exactly the Numbers of the text
    AddBets, // bet lines, one a line: added to the saved bets, settled and shown
    // The views of the player's data, each a page of its own without a
    // navigation button (no text): 我的投注 and its 投注账本, 走势分析, and
    // the 开奖记录 page they return to.
    ShowBets,
    ShowLedger,
    ShowAnalysis,
    ShowHistory,
};

// What a page may ask of the others and have answered at once.
enum class NumbersQuery {
    Struck, // the Numbers shown struck now, for a page that starts from them
};

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(AppShell& shell, QWidget* parent = nullptr);
    // The control that takes the keyboard focus when the page is selected.
    virtual QWidget* focusTarget() { return nullptr; }
    // Run on every switch to the page, after the focus moved.
    virtual void activated() { }

    // Hooks, called on every built page in page order. LoadSettings comes
    // only to the pages built before the settings were read; later pages
    // read the settings themselves.
    virtual void startUpStep(StartUpStep) { }
    virtual void windowEvent(WindowEvent) { }
    // A setting changed, through the shell's door (AppShell::changeSettings).
    virtual void settingChanged(SettingId) { }
    // The catalogue of another year is in force.
    virtual void catalogueChanged() { }
    // A hand-off addressed to this page.
    virtual void receive(HandOff, const QString&) { }
    // The page's answer to a query; none when it has nothing to say.
    virtual std::optional<NumberSet> answer(NumbersQuery) const { return std::nullopt; }
    // Edits the close question asks about, named as it names them, one
    // entry a part ("备忘录", "我的投注（3 条）"); none when all is saved.
    virtual QStringList unsavedChanges() const { return {}; }
    bool hasUnsavedChanges() const { return !unsavedChanges().isEmpty(); }
    // Their save. A failed one keeps the window open, and the page shows
    // where and why it failed.
    virtual bool saveChanges() { return true; }
    // What the close question adds about those edits: why a save cannot
    // succeed now (a file the page will not write over); empty when none.
    virtual QString unsavedNote() const { return {}; }
    // The user kept the program running when this page asked it to end
    // (quitRequested).
    virtual void quitDeclined() { }

    static constexpr int kWidth = 964;
    static constexpr int kHeight = 644;

signals:
    void handOff(HandOff kind, const QString& text);
    // Whether the window may be closed now (not while an update downloads).
    void closeAllowed(bool on);
    // The page has finished what the program ends for (a verified update):
    // the close question comes next.
    void quitRequested();
    // The page comes to the front without its actions, as a hand-off shows
    // it (a page without a navigation button shows itself this way).
    void showRequested();
    // The page is done with the front: the first page comes back.
    void leaveRequested();
    // Whether the user may switch pages now (not while the page waits for
    // an answer it must have).
    void navigationAllowed(bool on);

protected:
    AppShell& shell_;
};

} // namespace numpick
