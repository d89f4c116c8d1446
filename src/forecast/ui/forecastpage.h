#pragma once
// 分析预测: the date box with its lunar calendar, the result box
// where the reports stack up, and two web panes.
#include "widgets/page.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace numpick {

class HintLabel;
class WebPanel;

class ForecastPage : public Page {
    Q_OBJECT
public:
    explicit ForecastPage(AppShell& shell, QWidget* parent = nullptr);
    void startUpStep(StartUpStep step) override
    {
        if (step == StartUpStep::FillInputs)
            setDateToToday();
    }

    QWidget* focusTarget() override;

    // Start-up: today from the application clock.
    void setDateToToday();
    void setDate(QDate date);
    QDate date() const;

    // "分析预测": appends the report of the date box's date.
    void runForecast();
    void previousDay();
    void nextDay();
    void clearResult();
    void copyResult();
    void copyToMemo();

    QDateEdit* dateBox() const { return dateBox_; }
    QPlainTextEdit* resultBox() const { return result_; }
    HintLabel* hint() const { return hint_; }
    QLabel* lunarLabel() const { return lunarLabel_; }
    // The two web panes; they get their addresses on the first visit.
    // The first visit in a run points the two panes at their pages.
    void activated() override;
    // A new web site reaches panes already pointed at their pages.
    void settingChanged(SettingId id) override;
    WebPanel* leftPanel() const { return leftPanel_; }
    WebPanel* lowerPanel() const { return lowerPanel_; }

private:
    void showLunar();

    QDateEdit* dateBox_ = nullptr;
    QLabel* lunarLabel_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    HintLabel* hint_ = nullptr;
    WebPanel* leftPanel_ = nullptr;
    WebPanel* lowerPanel_ = nullptr;
    // The panels get their first addresses at the first visit of a run only.
    bool panelsPointed_ = false;
};

} // namespace numpick
