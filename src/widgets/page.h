#pragma once
// One page of the main window's page area (964 × 644).
#include <QWidget>

namespace numpick {

class AppShell;

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(AppShell& shell, QWidget* parent = nullptr);
    // The control that takes the keyboard focus when the page is selected.
    virtual QWidget* focusTarget() { return nullptr; }
    // Run on every switch to the page, after the focus moved.
    virtual void activated() { }

    static constexpr int kWidth = 964;
    static constexpr int kHeight = 644;

protected:
    AppShell& shell_;
};

} // namespace numpick
