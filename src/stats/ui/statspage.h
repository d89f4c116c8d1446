#pragma once
// 统计器: paste or compose betting text, press 统　计, read the report.
#include "widgets/backgroundwork.h"
#include "widgets/page.h"

#include <QString>

#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace numpick {

class HintLabel;

class StatsPage : public Page {
    Q_OBJECT
public:
    explicit StatsPage(AppShell& shell, QWidget* parent = nullptr);
    void catalogueChanged() override { refreshTips(); }
    void receive(HandOff kind, const QString& text) override;
    ~StatsPage() override;

    QWidget* focusTarget() override;

    // Counts the input box off the user-interface thread and puts the
    // report into the result box when done. "统　计" stays disabled until
    // then; a call while a count runs counts again once it is done, so the
    // newest input is always what the result box ends up showing.
    void runStatistics();
    // At the very end of the input box, whatever the caret or selection.
    void appendToInput(const QString& text);
    void insertRange();
    void copyReport();
    void copyReportToMemo();
    void showHint(const QString& text);
    void clearInput();
    void clearResult();
    // The item buttons' tips for the catalogue's current year.
    void refreshTips();

    bool isCounting() const;
    QPlainTextEdit* inputBox() const { return input_; }
    QPlainTextEdit* resultBox() const { return result_; }
    QLineEdit* rangeBox(int which) const { return which == 1 ? range1_ : range2_; }
    HintLabel* hintLabel() const { return hint_; }
    QPushButton* countButton() const { return count_; }

signals:
    // The result box holds the report of the count just finished.
    void statisticsFinished();

private:
    void buildItemButtons();
    void buildNumberButtons();
    std::u16string copyText() const;
    void showReport(const std::u16string& report);

    QPlainTextEdit* input_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QLineEdit* range1_ = nullptr;
    QLineEdit* range2_ = nullptr;
    HintLabel* hint_ = nullptr;
    QPushButton* count_ = nullptr;
    std::vector<QAbstractButton*> itemButtons_;
    // One thread for every count: a thread kept warm counts a big text as
    // fast as the counter alone, a new one each time pays for its memory.
    BackgroundWork* counter_ = nullptr;
    bool countAgain_ = false;
};

} // namespace numpick
