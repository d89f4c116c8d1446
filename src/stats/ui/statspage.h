#pragma once
// 统计器: paste or compose betting text, press 统　计, read the report; or,
// beside it in the same place, the text read as a slip and summed by
// number (按金额统计: the stake on each number as 特码 and its payout at the
// player's 特码 odds, bets/exposure.h). Two buttons by the heading of the
// result box switch between the two; the copy and clear commands act on
// the one shown.
#include "widgets/backgroundwork.h"
#include "widgets/page.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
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
    // The money per number of the last count, made once it is shown.
    QPlainTextEdit* moneyBox() const { return money_; }
    // Which report shows where the result box stands; the money per number
    // of the last count is made when it is first shown.
    void showMoneyReport(bool money);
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
    void showReport(std::shared_ptr<const std::u16string> input, const std::u16string& report,
                    const std::optional<std::u16string>& money);
    // The 特码 odds of the lottery in force, as they are now.
    std::optional<long long> specialOdds();
    // The money per number of the last count's input, in the background.
    void sumMoney();
    // What waits once a job ends: a count asked for meanwhile, else the
    // money per number of the last count when it is shown and not made yet.
    void followUp();
    // The report shown: the counter's or the money per number.
    QPlainTextEdit* shownReport() const;

    QPlainTextEdit* input_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QPlainTextEdit* money_ = nullptr;
    QButtonGroup* reports_ = nullptr;
    QLineEdit* range1_ = nullptr;
    QLineEdit* range2_ = nullptr;
    HintLabel* hint_ = nullptr;
    QPushButton* count_ = nullptr;
    std::vector<QAbstractButton*> itemButtons_;
    // One thread for every count: a thread kept warm counts a big text as
    // fast as the counter alone, a new one each time pays for its memory.
    BackgroundWork* counter_ = nullptr;
    bool countAgain_ = false;
    // The input of the last count, and whether the money box holds its
    // money per number.
    std::shared_ptr<const std::u16string> counted_;
    bool moneyFresh_ = false;
};

} // namespace numpick
