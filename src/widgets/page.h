#pragma once
// One page of the main window's page area (964 × 644), and what a page and
// the window say to each other: hooks the window calls on every built page,
// and signals the window connects once where it builds the page.
#include "platform/settingkeys.h"

#include <QWidget>

namespace numpick {

class AppShell;

// The start-up steps after the settings, in their fixed order; each page
// does the steps that are its own.
enum class StartUpStep { LoadSettings, LoadMemo, RegisterTips, SetForecastDate, PointPickingWebPanel };

// Text one page passes to another; the window knows which page receives it.
enum class HandOff {
    AppendToMemo, // shown on the memo page, appended at the end and saved
    CountInStatistics, // replaces the statistics counter's input and counts it
    ShowInPanel, // the picking panel keeps exactly the Numbers of the text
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
    // A setting changed in the shell's state.
    virtual void settingChanged(SettingId) { }
    // The catalogue of another year is in force.
    virtual void catalogueChanged() { }
    // A hand-off addressed to this page.
    virtual void receive(HandOff, const QString&) { }

    static constexpr int kWidth = 964;
    static constexpr int kHeight = 644;

signals:
    // This page changed a setting in the shell's state.
    void settingEdited(SettingId id);
    void handOff(HandOff kind, const QString& text);

protected:
    AppShell& shell_;
};

} // namespace numpick
