// 录入开奖 and the merging import on the 开奖记录 page: the dialog, the grid's
// menu, the CSV group's import in the background, and the views that follow.
#include "analysis/ui/analysispage.h"
#include "analysis/ui/charts.h"
#include "history/csv.h"
#include "history/page_widgets.h"
#include "history/rc4.h"
#include "history/ui/csvpanel.h"
#include "history/ui/drawdialog.h"
#include "history/ui/historypage.h"
#include "platform/clock.h"
#include "support/fake_shell.h"
#include "support/history_file.h"
#include "support/temp_dir.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <functional>

using namespace numpick;
using namespace numpick::history;

namespace {

// Object names in the order the tests write a draw: six regular numbers, then the special one at
// index 6. numbers() and setNumbers() both rely on this order.
const char* const kNumberBoxes[7] = {"G编辑框_平码1", "G编辑框_平码2", "G编辑框_平码3", "G编辑框_平码4",
                                     "G编辑框_平码5", "G编辑框_平码6", "G编辑框_特码"};

// findChild gives null for a name the dialog does not have, and the callers use the result
// unchecked, so renaming a field in the dialog means renaming it here as well.
QLineEdit* box(const QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromUtf8(name));
}

QString label(const QWidget* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QString::fromUtf8(name))->text();
}

QStringList numbers(const QWidget* dialog)
{
    QStringList out;
    for (const char* name : kNumberBoxes)
        out << box(dialog, name)->text();
    return out;
}

// seven must hold seven texts in the order of kNumberBoxes; an empty text clears its field.
void setNumbers(const QWidget* dialog, const QStringList& seven)
{
    for (int k = 0; k < 7; ++k)
        box(dialog, kNumberBoxes[k])->setText(seven[k]);
}

// Runs fn on the modal widget of type T once it is up.
template <class T> void whenModal(std::function<void(T*)> fn)
{
    // A modal box keeps its caller waiting in an event loop of its own, so the test cannot go on
    // to press a button. The timer still fires inside that loop, every 10 ms, until the active
    // modal widget is a T. Call this before the step that opens the box, and let fn close the box,
    // or the waiting step does not return.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before fn runs, so an event loop started by fn cannot fire it a second time.
            // The timer deletes itself later because this code is running in its own signal.
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

// A CSV of issues 2020001 onwards: 999 a year, every date real.
std::string manyRows(int years)
{
    std::string csv = "issue,date,n1,n2,n3,n4,n5,n6,special\n";
    char row[64];
    for (int y = 2020; y < 2020 + years; ++y)
        for (int i = 1; i <= 999; ++i) {
            // Three draws share a date and 84 share a month, so days stay within 1 to 28 and dates
            // never go back. Issue 84 gives month 1+83/84 = 1 and day 1+83/3 = 28; issue 85 gives
            // month 2, day 1; issue 999 gives month 1+998/84 = 12 and day 1+74/3 = 25.
            std::snprintf(row, sizeof row, "%d%03d,%d%02d%02d,01,02,03,04,05,06,07\n", y, i, y, 1 + (i - 1) / 84,
                          1 + (i - 1) % 84 / 3);
            csv += row;
        }
    return csv;
}

} // namespace

// Drives the history page through its widgets against a real encrypted file in a temporary
// directory, with the clock fixed and questions answered by a hook. Qt Test runs the private slots
// as tests, with init() before and cleanup() after each, so no test sees the file or page of
// another. The helpers in the plain private section are not run as tests.
class DrawPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogStartsWithTheNextIssueTodayAndTheSigns();
    void pastedLineFillsTheFieldsItHas();
    void aRefusedLineFillsNothingAndNothingIsSaved();
    void aLineWithoutADateTakesTodayOnlyInTheIssuesYear();
    void savedDrawReachesTheFileTheGridAndTheAnalysis();
    void sameIssueIsAlreadyThereOrCorrectedOnlyWhenAsked();
    void wrongFieldsAreNamedAndNothingIsWritten();
    void gridMenuCorrectsAndDeletesAfterAQuestion();
    void deletingTheOnlyDrawSaysSoWithoutAsking();
    void mergeShowsDifferingDrawsAndContradictionsBeforeWriting();
    void longMergeQuestionListsTenDrawsInABoxThatFits();
    void importRunsInTheBackgroundAndCancelKeepsTheHistory();
    void importOffersMergeFirst();
    void noTwoControlsOverlap();

private:
    CsvPanel* csv() const { return test::csvPanel(page_.get()); }
    // The click returns with the dialog open, and the dialog is then found by name among the
    // page's children. One that is closed but not yet deleted could still be found, so tests that
    // open another first wait for a QPointer to the old one to turn null.
    DrawDialog* openDialog()
    {
        page_->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"))->click();
        return page_->findChild<DrawDialog*>(QStringLiteral("G对话框_录入开奖"));
    }
    // The plaintext lines of the history file.
    std::vector<std::string> fileLines() const
    {
        // RC4 is its own inverse: running it over the file's bytes with the same key gives the
        // plaintext.
        const std::string plain = rc4(test::defaultKey(), test::readBytes(shell_->dir_.historyFile()));
        // The split yields views into plain, which ends with this function, so the lines are
        // copied into strings.
        std::vector<std::string> out;
        for (std::string_view line : splitCrLf(plain))
            out.emplace_back(line);
        return out;
    }
    // Writes the CSV, starts the import and keeps the event loop running until it has finished, so
    // the caller sees the final state. Questions raised on the way are answered by the hook or by
    // whenModal, which must be in place before. A timeout returns from this helper and not from
    // the test that called it.
    void import(const std::string& csvText, ImportMode mode)
    {
        const auto file = dir_->path() / "in.csv";
        test::writeBytes(file, csvText);
        csv()->importCsvFile(QString::fromStdString(file.string()), mode);
        QTRY_VERIFY_WITH_TIMEOUT(!csv()->isImporting(), 20000);
    }
    // Answers every question with the next answer, keeping the texts.
    void answer(QList<QMessageBox::StandardButton> answers)
    {
        // Starting a new list makes questions_[0] the first question after this call. References
        // into the old list end here.
        questions_.clear();
        setQuestionHookForTesting([this, answers](const QString&, const QString& text, QMessageBox::StandardButtons) {
            // The number of questions so far is the index of the next answer, so it is read before
            // the text is added. Once the answers run out the reply is No: answer({}) refuses
            // whatever is asked and still records it.
            const auto a = answers.value(questions_.size(), QMessageBox::No);
            questions_ << text;
            return a;
        });
    }

    // The shell works in the directory and the page holds on to the shell, so they are made in
    // this order and released in the reverse one.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<HistoryPage> page_;
    // Today is 2019-02-09 in these tests, after the small history's last draw (2019002 of
    // 2019-01-03) and after 春节 of that year.
    FixedClock clock_{DateTime{2019, 2, 9, 20, 0, 0}};
    QStringList questions_;
};

void DrawPageTest::init()
{
    // The clock, the settings and the file are in place before the page exists, so the page starts
    // out with them.
    setAppClock(&clock_);
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    // The small history stores the calendar year's animals: its user says 元旦.
    shell_->mutableSettings().newYear = NewYear::Calendar;
    test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory());
    page_ = std::make_unique<HistoryPage>(*shell_);
    page_->resize(964, 644);
    page_->activated();
}

void DrawPageTest::cleanup()
{
    // The page goes first because it refers to the shell. The hook captures this object and the
    // clock is a member of it, so both are unset rather than left for later code to call.
    page_.reset();
    shell_.reset();
    dir_.reset();
    setQuestionHookForTesting(nullptr);
    setAppClock(nullptr);
}

void DrawPageTest::dialogStartsWithTheNextIssueTodayAndTheSigns()
{
    DrawDialog* dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("录入开奖"));
    // Always-on-top is off while the dialog is up.
    QCOMPARE(shell_->suspends, 1);
    // The last stored issue is 2019002, and today lies in the same year, so the number goes on by
    // one.
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2019003"));
    QCOMPARE(dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->date(), QDate(2019, 2, 9));
    QCOMPARE(numbers(dialog), QStringList(7, QString()));

    // The signs are those of the date's lottery year (here under 元旦, the
    // calendar year), shown as typed.
    box(dialog, "G编辑框_特码")->setText(QStringLiteral("5"));
    // A single digit is enough while typing: 5 is shown as 05. The year in brackets is the one
    // whose table was used.
    QCOMPARE(label(dialog, "G标签_特码生肖五行"), QStringLiteral("特码 05 为 羊 金（按 2019 年）"));
    // A draw dated in the next year starts its numbering, and takes its
    // table; an issue the user typed stays.
    dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->setDate(QDate(2020, 1, 1));
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2020001"));
    QCOMPARE(label(dialog, "G标签_特码生肖五行"), QStringLiteral("特码 05 为 猴 火（按 2020 年）"));
    box(dialog, "G编辑框_录入期数")->setText(QStringLiteral("2020007"));
    // The date changes once more after the issue was typed, and the typed 2020007 must not fall
    // back to a proposed number.
    dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->setDate(QDate(2020, 1, 2));
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2020007"));
    // Under 春节 a draw before 2020-01-25 is still 2019's.
    shell_->mutableSettings().newYear = NewYear::Spring;
    // The setting is changed while the dialog is open and takes effect with the next change of
    // date. The two dates are the last day of the old lottery year and the first of the new one.
    auto* date = dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"));
    date->setDate(QDate(2020, 1, 24));
    QCOMPARE(label(dialog, "G标签_特码生肖五行"), QStringLiteral("特码 05 为 羊 金（按 2019 年）"));
    date->setDate(QDate(2020, 1, 25));
    QCOMPARE(label(dialog, "G标签_特码生肖五行"), QStringLiteral("特码 05 为 猴 火（按 2020 年）"));

    // The pointer turns null when the dialog is deleted, which happens after the click has
    // returned, hence the waiting check. One restore then matches the one suspend from opening.
    QPointer<DrawDialog> closed(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("G按钮_取消录入"))->click();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(shell_->restores, 1);
}

void DrawPageTest::pastedLineFillsTheFieldsItHas()
{
    struct Case {
        const char16_t* line;
        const char* issue; // as the box shows it afterwards
        QDate date;
        QStringList numbers;
        const char* message; // the start of it
    };
    // The numbers in the order of the line. They are not sorted, so the boxes have to show them as
    // pasted.
    const QStringList drawn = {"05", "12", "03", "40", "49", "01", "08"};
    for (const Case& c : {
             Case{u"第2019015期：05,12,03,40,49,01 特码：08 2019-02-05", "2019015", QDate(2019, 2, 5), drawn,
                  "已填入粘贴的期数、日期、号码。"},
             // Without issue and date the boxes keep theirs.
             Case{u"０５－１２－０３－４０－４９－０１＋０８", "2019003", QDate(2019, 2, 9), drawn,
                  "已填入粘贴的号码。"},
             Case{u"2019015期 05 12 03 40 49 特08", "2019003", QDate(2019, 2, 9), QStringList(7, QString()), ""},
             // An animal the line names is checked against the date's lottery
             // year; one that contradicts fills nothing.
             Case{u"第2019015期：05,12,03,40,49,01 特码：08龙 2019-02-05", "2019015", QDate(2019, 2, 5), drawn,
                  "已填入粘贴的期数、日期、号码。"},
             Case{u"第2019015期：05,12,03,40,49,01 特码：08猪 2019-02-05", "2019003", QDate(2019, 2, 9),
                  QStringList(7, QString()),
                  "特码 08 按 2019 年为 龙，粘贴的结果写的是 "
                  "猪：请检查开奖日期和“生肖换年”设置。这一行没有填入，改正或清空它才能保存。"},
         }) {
        // A fresh dialog for each case, so that values kept from an earlier paste cannot pass for
        // the defaults 2019003 and 2019-02-09.
        DrawDialog* dialog = openDialog();
        // Setting the text is enough: the line is read when the box changes, with no button to
        // press.
        box(dialog, "G编辑框_粘贴开奖")->setText(qs(c.line));
        const QString name = qs(c.line);
        QVERIFY2(box(dialog, "G编辑框_录入期数")->text() == QLatin1String(c.issue), qPrintable(name));
        QVERIFY2(dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->date() == c.date, qPrintable(name));
        QVERIFY2(numbers(dialog) == c.numbers, qPrintable(name));
        if (*c.message)
            QVERIFY2(dialog->message() == QString::fromUtf8(c.message), qPrintable(dialog->message()));
        else // a line it cannot read: the parser's message, nothing filled
            QVERIFY2(!dialog->message().isEmpty() && dialog->message() != QStringLiteral("已填入粘贴的号码。"),
                     qPrintable(name));
        QPointer<DrawDialog> closed(dialog);
        dialog->reject();
        QTRY_VERIFY(closed.isNull());
    }
}

void DrawPageTest::aRefusedLineFillsNothingAndNothingIsSaved()
{
    const QString good = QStringLiteral("2019005期 21 22 23 24 25 26 特27 2019-02-07");
    // One line for each kind of refusal: six numbers instead of seven, a number given twice, and
    // two dates. reasons holds the matching messages in the same order.
    const QStringList refused = {
        QStringLiteral("2019006期 31 32 33 34 35 特36"),
        QStringLiteral("2019006期 11 12 13 14 15 11 特16"),
        QStringLiteral("2019006期 31 32 33 34 35 36 特37 2019-02-09 2019-02-10"),
    };
    const QStringList reasons = {QStringLiteral("只找到 6 个号码"), QStringLiteral("号码 11 出现了两次"),
                                 QStringLiteral("一行里有两个日期")};
    auto date = [](QWidget* dialog) {
        return dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->date();
    };
    // Run for a new draw, whose number boxes start empty, and for the correction of 2019002, whose
    // boxes start with the stored draw. A refused line has to bring back either start.
    for (const bool correcting : {false, true}) {
        for (int k = 0; k < refused.size(); ++k) {
            const QString name = refused[k] + (correcting ? QStringLiteral(" (修改这一期)") : QString());
            DrawDialog* dialog = nullptr;
            if (correcting) {
                // The menu is needed for the trigger only and goes at the end of this block; the
                // dialog belongs to the page and stays.
                std::unique_ptr<QMenu> menu(page_->createGridMenu(6, page_.get()));
                menu->findChild<QAction*>(QStringLiteral("G菜单项_修改这一期"))->trigger();
                dialog = page_->findChild<DrawDialog*>(QStringLiteral("G对话框_录入开奖"));
            } else {
                dialog = openDialog();
            }
            QVERIFY(dialog);
            // The state before the first paste. This is what a refused line has to restore, apart
            // from the field changed by hand.
            const QString issue = box(dialog, "G编辑框_录入期数")->text();
            const QDate day = date(dialog);
            const QStringList shown = numbers(dialog);
            auto* save = dialog->findChild<QPushButton*>(QStringLiteral("G按钮_保存开奖"));
            auto* paste = box(dialog, "G编辑框_粘贴开奖");

            // A readable line comes first so that there is something to take back: it moves the
            // issue to 2019005 and fills the seven numbers.
            paste->setText(good);
            QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2019005"));
            // A field changed by hand is the user's, whatever comes next.
            box(dialog, "G编辑框_平码6")->setText(QStringLiteral("29"));
            paste->setText(refused[k]);
            QVERIFY2(box(dialog, "G编辑框_录入期数")->text() == issue, qPrintable(name));
            QVERIFY2(date(dialog) == day, qPrintable(name));
            // In a new draw this leaves five empty regular boxes, then 29, then an empty special
            // box; in a correction it is the stored draw with 29 in place of 46.
            QStringList expected = shown;
            expected[5] = QStringLiteral("29");
            QVERIFY2(numbers(dialog) == expected, qPrintable(name + QStringLiteral(": ") + numbers(dialog).join(' ')));
            QVERIFY2(!save->isEnabled(), qPrintable(name));
            QVERIFY2(dialog->message().contains(reasons[k]), qPrintable(dialog->message()));
            // The disabled button carries the reason as well, so it can be read where the user
            // tries to save.
            QVERIFY2(save->toolTip().contains(reasons[k]), qPrintable(save->toolTip()));

            // Not even a press that comes through saves.
            const std::string before = test::readBytes(shell_->dir_.historyFile());
            // Yes would let a correction through if it were asked about. That no question is
            // recorded shows save() stopping before that point.
            answer({QMessageBox::Yes});
            dialog->save();
            QVERIFY(questions_.isEmpty());
            QVERIFY(dialog->isVisible());
            QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);

            // Cleared, the box lets the fields be saved as they are.
            paste->clear();
            // The text in the paste box alone held the button back. Clearing it touches no field:
            // the 29 is still there.
            QVERIFY(save->isEnabled());
            QCOMPARE(numbers(dialog), expected);
            QPointer<DrawDialog> closed(dialog);
            dialog->reject();
            QTRY_VERIFY(closed.isNull());
        }
    }

    // Typed straight into a fresh dialog, a refused line fills nothing.
    DrawDialog* dialog = openDialog();
    // Without an earlier paste there is nothing to take back, and the issue and numbers keep their
    // starting values.
    box(dialog, "G编辑框_粘贴开奖")->setText(refused[2]);
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2019003"));
    QCOMPARE(numbers(dialog), QStringList(7, QString()));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("G按钮_保存开奖"))->isEnabled());
}

void DrawPageTest::aLineWithoutADateTakesTodayOnlyInTheIssuesYear()
{
    auto* dialog = openDialog();
    auto* dateBox = dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"));
    auto* paste = box(dialog, "G编辑框_粘贴开奖");
    // A date pasted before does not stay behind a line without one.
    paste->setText(QStringLiteral("2019003期 11 12 13 14 15 16 特05 2019-02-07"));
    QCOMPARE(dateBox->date(), QDate(2019, 2, 7));
    paste->setText(QStringLiteral("2019003期 11 12 13 14 15 16 特05"));
    // The issue is of 2019 and so is today, so the date goes to today and not to the 2019-02-07 of
    // the line before.
    QCOMPARE(dateBox->date(), QDate(2019, 2, 9));
    QCOMPARE(dialog->message(), QStringLiteral("已填入粘贴的期数、号码。"));

    // Today is not in 2018: the date is left for the user.
    paste->setText(QStringLiteral("2018151期 11 12 13 14 15 16 特05"));
    // With no date chosen the box shows this text in place of one, and without a date there is no
    // lottery year to take the signs from.
    QCOMPARE(dateBox->text(), QStringLiteral("请选择日期"));
    QVERIFY2(dialog->message().contains(QStringLiteral("请选择开奖日期")), qPrintable(dialog->message()));
    QCOMPARE(label(dialog, "G标签_特码生肖五行"), QStringLiteral("生肖、五行：选好开奖日期后显示"));
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    // save() can still be called with the date open; it names the missing date and leaves the file
    // alone.
    dialog->save();
    QCOMPARE(dialog->message(), QStringLiteral("请选择开奖日期。"));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
    // A step from the empty box starts at today.
    dateBox->stepBy(1);
    QCOMPARE(dateBox->date(), QDate(2019, 2, 9));
    // The date fits the year of the pasted issue, so the issue stays 2018151.
    dateBox->setDate(QDate(2018, 12, 29));
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2018151"));
    QPointer<DrawDialog> closed(dialog);
    dialog->save();
    QTRY_VERIFY(closed.isNull());
    // The draw is put in by issue and not at the end: index 5 lies before 2019001 and 2019002. Its
    // animal is that of 2018, 马, where 05 is 羊 in 2019.
    QCOMPARE(qs(fromGbk(fileLines()[5])), QStringLiteral("2018151 20181229 11 12 13 14 15 16 05 马 金"));
}

void DrawPageTest::savedDrawReachesTheFileTheGridAndTheAnalysis()
{
    // A second page on the same shell, told to show the analysis before the draw is saved, so that
    // the check at the end covers an update and not a first load. Being local, it is gone before
    // cleanup() releases the shell.
    analysis::AnalysisPage analysisPage(*shell_);
    analysisPage.receive(HandOff::ShowAnalysis, {});
    analysis::AnalysisPage* view = &analysisPage;
    QCOMPARE(view->summary()->text(), QStringLiteral("共 7 期：2017149 至 2019002"));
    // The zero before and the one after belong to the special number 05 of the draw saved below.
    QCOMPARE(view->countChart()->countOf(5), 0);
    const std::string before = test::readBytes(shell_->dir_.historyFile());

    DrawDialog* dialog = openDialog();
    box(dialog, "G编辑框_粘贴开奖")->setText(QStringLiteral("2019003期 11 12 13 14 15 16 特05"));
    QPointer<DrawDialog> closed(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("G按钮_保存开奖"))->click();
    QTRY_VERIFY(closed.isNull());

    const std::vector<std::string> lines = fileLines();
    QCOMPARE(lines.size(), size_t(8));
    QCOMPARE(qs(fromGbk(lines.back())), QStringLiteral("2019003 20190209 11 12 13 14 15 16 05 羊 金"));
    // The backup is the file as it was before the save, byte for byte.
    QVERIFY(test::readBytes(shell_->dir_.historyBackup()) == before);
    QCOMPARE(test::hint(page_.get())->text(),
             QStringLiteral("第 2019003 期已添加：20190209 11 12 13 14 15 16 特码 05 羊 金"));
    // Every view of the draws follows at once.
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 8);
    QCOMPARE(page_->lastGridIssueCode(), QStringLiteral("2019003"));
    QCOMPARE(view->summary()->text(), QStringLiteral("共 8 期：2017149 至 2019003"));
    QCOMPARE(view->countChart()->countOf(5), 1);
}

void DrawPageTest::sameIssueIsAlreadyThereOrCorrectedOnlyWhenAsked()
{
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    // Without this hook a question would open a real box. None is expected here, and one that came
    // would be recorded and refused.
    answer({});
    // 2019002 as stored, the regular numbers typed ascending.
    DrawDialog* dialog = openDialog();
    box(dialog, "G编辑框_粘贴开奖")->setText(QStringLiteral("2019002 2019-01-03 46 45 43 42 41 40 特08"));
    QPointer<DrawDialog> closed(dialog);
    dialog->save();
    QTRY_VERIFY(closed.isNull());
    QVERIFY(questions_.isEmpty());
    // The same numbers in another order are the same draw, so the dialog closes with a note and
    // the file is not written.
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("第 2019002 期已经在开奖记录中，号码相同，没有改动。"));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);

    // Other numbers: asked, and kept when the answer is no.
    dialog = openDialog();
    box(dialog, "G编辑框_粘贴开奖")->setText(QStringLiteral("2019002 2019-01-03 40 41 42 43 45 47 特08"));
    dialog->save();
    QCOMPARE(questions_.size(), 1);
    QVERIFY2(questions_[0].startsWith(QStringLiteral("第 2019002 期已经在开奖记录中，但号码不同")),
             qPrintable(questions_[0]));
    // A refused correction leaves the dialog open with the reason, and the next save() works on
    // the same fields.
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->message().startsWith(QStringLiteral("第 2019002 期已经在开奖记录中，但号码不同")));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);

    // The list of questions starts again here, and this time the one question is answered with
    // Yes.
    answer({QMessageBox::Yes});
    closed = dialog;
    dialog->save();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(qs(fromGbk(fileLines()[6])), QStringLiteral("2019002 20190103 40 41 42 43 45 47 08 龙 水"));
    // Still seven lines: the correction takes the place of the old 2019002 and is not added beside
    // it.
    QCOMPARE(fileLines().size(), size_t(7));
    QVERIFY(test::hint(page_.get())->text().startsWith(QStringLiteral("第 2019002 期已更正")));
}

void DrawPageTest::wrongFieldsAreNamedAndNothingIsWritten()
{
    struct Case {
        const char* issue;
        QDate date;
        QStringList numbers;
        const char* message; // what it contains
    };
    const QStringList good = {"11", "12", "13", "14", "15", "16", "05"};
    // In order: an issue of six digits, an empty number, 5 and 05 counted as the same number, and
    // a date one day before that of 2019002.
    for (const Case& c : {
             Case{"201903", QDate(2019, 2, 9), good, "应为 7 位数字"},
             Case{"2019003", QDate(2019, 2, 9), {"11", "12", "13", "14", "15", "", "05"}, "号码“”应为 01 至 49"},
             Case{"2019003", QDate(2019, 2, 9), {"11", "12", "13", "14", "15", "5", "05"}, "号码 05 出现了两次"},
             Case{"2019003", QDate(2019, 1, 2), good, "早于上一期（第 2019002 期，20190103）"},
         }) {
        const std::string before = test::readBytes(shell_->dir_.historyFile());
        DrawDialog* dialog = openDialog();
        box(dialog, "G编辑框_录入期数")->setText(QString::fromUtf8(c.issue));
        // The issue is typed first and the date set after it; a typed issue is not replaced when
        // the date changes.
        dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->setDate(c.date);
        setNumbers(dialog, c.numbers);
        dialog->save();
        // The dialog stays open and names the field, so the user can put it right without typing
        // the rest again.
        QVERIFY2(dialog->message().contains(QString::fromUtf8(c.message)), qPrintable(dialog->message()));
        QVERIFY(dialog->isVisible());
        QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
        QPointer<DrawDialog> closed(dialog);
        dialog->reject();
        QTRY_VERIFY(closed.isNull());
    }
}

void DrawPageTest::gridMenuCorrectsAndDeletesAfterAQuestion()
{
    auto action = [](QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromUtf8(name)); };
    // Row 6 is 2019002.
    std::unique_ptr<QMenu> menu(page_->createGridMenu(6, page_.get()));
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        // This row holds a draw, so all three actions are on offer; the last part of the test has
        // a row where two are not.
        QVERIFY(a->isEnabled());
    }
    QCOMPARE(texts, (QStringList{"录入开奖…", "修改这一期…", "删除这一期…"}));

    // 修改这一期: the draw's fields, saved after a question.
    action(menu.get(), "G菜单项_修改这一期")->trigger();
    auto* dialog = page_->findChild<DrawDialog*>(QStringLiteral("G对话框_录入开奖"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("修改开奖记录"));
    QCOMPARE(box(dialog, "G编辑框_录入期数")->text(), QStringLiteral("2019002"));
    QCOMPARE(dialog->findChild<QDateEdit*>(QStringLiteral("G日期框_录入日期"))->date(), QDate(2019, 1, 3));
    // The stored numbers, ready to be changed; only the special number is edited below.
    QCOMPARE(numbers(dialog), (QStringList{"40", "41", "42", "43", "45", "46", "08"}));
    box(dialog, "G编辑框_特码")->setText(QStringLiteral("05"));
    answer({QMessageBox::No});
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    // With No the file keeps its bytes and the dialog stays, so the second save() asks again about
    // the same change.
    dialog->save();
    QCOMPARE(questions_.size(), 1);
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
    answer({QMessageBox::Yes});
    QPointer<DrawDialog> closed(dialog);
    dialog->save();
    QTRY_VERIFY(closed.isNull());
    // Index 0 is the question of the second save, because answer() has emptied the list in
    // between. The new signs 羊 金 are worked out from 05 and not carried over from 08.
    QCOMPARE(questions_[0], QStringLiteral("把第 2019002 期 20190103 40 41 42 43 45 46 特码 08 龙 水\n"
                                           "改为 20190103 40 41 42 43 45 46 特码 05 羊 金\n\n是否更正？"));
    QCOMPARE(qs(fromGbk(fileLines()[6])), QStringLiteral("2019002 20190103 40 41 42 43 45 46 05 羊 金"));
    // Column 6 of the grid is the zodiac of the special number, counted from 0 like the row.
    QCOMPARE(test::mainModel(page_.get())->data(test::mainModel(page_.get())->index(6, 6)).toString(),
             QStringLiteral("羊"));

    // 删除这一期: kept on no, gone on yes.
    menu.reset(page_->createGridMenu(5, page_.get()));
    // Two triggers use up the two answers in turn: the first leaves all seven draws, the second
    // removes 2019001 from row 5.
    answer({QMessageBox::No, QMessageBox::Yes});
    action(menu.get(), "G菜单项_删除这一期")->trigger();
    QCOMPARE(fileLines().size(), size_t(7));
    action(menu.get(), "G菜单项_删除这一期")->trigger();
    QCOMPARE(questions_[1],
             QStringLiteral("是否从开奖记录中删除第 2019001 期？\n20190101 31 32 34 35 36 37 特码 38 狗 水"));
    QCOMPARE(fileLines().size(), size_t(6));
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 6);
    QVERIFY(test::hint(page_.get())->text().contains(QStringLiteral("2019001")));

    // A row that is no draw can only take a new one.
    test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory(), true);
    // The file was written behind the shell's back, so it has to be read again before the menu is
    // made. The CR LF at its end gives an eighth row, index 7, with no draw in it.
    QVERIFY(shell_->history().reload().ok());
    menu.reset(page_->createGridMenu(7, page_.get()));
    QVERIFY(action(menu.get(), "G菜单项_录入开奖")->isEnabled());
    QVERIFY(!action(menu.get(), "G菜单项_修改这一期")->isEnabled());
    QVERIFY(!action(menu.get(), "G菜单项_删除这一期")->isEnabled());
}

void DrawPageTest::deletingTheOnlyDrawSaysSoWithoutAsking()
{
    // Element 6 of the small history is 2019002, which is now the whole file.
    test::writeHistoryFile(shell_->dir_.historyFile(), {test::smallHistory()[6]});

    QVERIFY(shell_->history().reload().ok());
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    // Yes is ready, so a question would be recorded and would go through. An unchanged file then
    // means that the refusal came first.
    answer({QMessageBox::Yes});
    std::unique_ptr<QMenu> menu(page_->createGridMenu(0, page_.get()));
    menu->findChild<QAction*>(QStringLiteral("G菜单项_删除这一期"))->trigger();
    // No question that would then be refused.
    QVERIFY(questions_.isEmpty());
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("第 2019002 期是开奖记录中唯一的一期，不能删除。"));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
}

void DrawPageTest::mergeShowsDifferingDrawsAndContradictionsBeforeWriting()
{
    // Line 2 equals the stored draw, line 3 differs from it (47 for 46),
    // lines 4 and 5 are new, line 5 with a zodiac that is not 08's in 2019.
    const std::string csvText = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                                "2019001,20190101,31,32,34,35,36,37,38,,\n"
                                "2019002,20190103,40,41,42,43,45,47,08,,\n"
                                "2019003,20190105,01,02,03,04,05,06,07,,\n"
                                "2019004,20190108,11,12,13,14,15,16,08,猪,水\n";
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    answer({QMessageBox::Cancel});
    import(csvText, ImportMode::Merge);
    QCOMPARE(questions_.size(), 1);
    // A reference into questions_, valid until the next answer() empties the list, so it is used
    // up before that.
    const QString& asked = questions_[0];
    QVERIFY2(asked.contains(QStringLiteral("CSV 文件第 5 行：第 2019004 期特码 08")), qPrintable(asked));
    QVERIFY2(asked.contains(QStringLiteral("第 2019002 期不同")), qPrintable(asked));
    // Of the four rows one equals its stored draw, one differs and two are new. Cancel then leaves
    // everything out, the two new draws as well.
    QVERIFY2(asked.contains(QStringLiteral("是：以 CSV 文件为准替换这 1 期，并加入 2 期新的")), qPrintable(asked));
    QCOMPARE(test::hint(page_.get())->text(), qs(kImportCancelledText));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);

    // No: the new draws only, the differing one kept.
    answer({QMessageBox::No});
    import(csvText, ImportMode::Merge);
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("合并CSV成功！新增 2 期，相同 1 期，替换 0 期。^_^"));
    // Seven draws and the two new ones. 2019004 keeps the 猪 of its row although the question named
    // it as a contradiction.
    QCOMPARE(fileLines().size(), size_t(9));
    QCOMPARE(qs(fromGbk(fileLines()[6])), QStringLiteral("2019002 20190103 40 41 42 43 45 46 08 龙 水"));
    QCOMPARE(qs(fromGbk(fileLines()[8])), QStringLiteral("2019004 20190108 11 12 13 14 15 16 08 猪 水"));
    QVERIFY(test::readBytes(shell_->dir_.historyBackup()) == before);
    QCOMPARE(page_->lastGridIssueCode(), QStringLiteral("2019004"));

    // Yes: the CSV's draw replaces it.
    answer({QMessageBox::Yes});
    import(csvText, ImportMode::Merge);
    // The counts still add up to the four rows: 2019003 and 2019004 came in with the last import
    // and now count as equal, together with 2019001.
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("合并CSV成功！新增 0 期，相同 3 期，替换 1 期。^_^"));
    QCOMPARE(qs(fromGbk(fileLines()[6])), QStringLiteral("2019002 20190103 40 41 42 43 45 47 08 龙 水"));

    // Nothing left to do: no question and no write.
    const std::string merged = test::readBytes(shell_->dir_.historyFile());
    answer({});
    import(csvText, ImportMode::Merge);
    QVERIFY(questions_.isEmpty());
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("CSV 文件中的 4 期都已在开奖记录中，开奖记录保持不变。"));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == merged);
}

void DrawPageTest::longMergeQuestionListsTenDrawsInABoxThatFits()
{
    page_->show();
    // Fifteen draws in the history; the CSV gives each with another special
    // number and a zodiac that is not 08's in 2019.
    std::string stored = "issue,date,n1,n2,n3,n4,n5,n6,special\n";
    std::string differing = "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n";
    char row[80];
    for (int i = 1; i <= 15; ++i) {
        // The stored special number is 07 and the CSV's is 08, so each of the fifteen draws
        // differs; with 猪 beside 08, each also contradicts the table.
        std::snprintf(row, sizeof row, "2019%03d,201901%02d,01,02,03,04,05,06,07\n", i, i);
        stored += row;
        std::snprintf(row, sizeof row, "2019%03d,201901%02d,01,02,03,04,05,06,08,猪,水\n", i, i);
        differing += row;
    }
    // Replace puts these fifteen draws in the place of the small history.
    answer({QMessageBox::Yes});
    import(stored, ImportMode::Replace);
    QCOMPARE(fileLines().size(), size_t(15));
    // From here the real box has to open, because its size and its list are what is tested.
    setQuestionHookForTesting(nullptr);
    const std::string before = test::readBytes(shell_->dir_.historyFile());

    QString listed;
    QSize size;
    bool scrolls = false;
    // Set up before the import that raises the question. The values are read while the box is open
    // and copied out, since the box is gone after Cancel.
    whenModal<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("QuestionList"));
        QVERIFY(list);
        listed = list->toPlainText();
        size = dialog->frameGeometry().size();
        scrolls = list->verticalScrollBar()->maximum() > 0;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    import(differing, ImportMode::Merge);
    // The frame with its title bar has to fit a screen of 1024 by 768, however many draws differ.
    QVERIFY2(size.width() <= 1024 && size.height() <= 768,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY(scrolls);
    // Ten of each kind, and how many more.
    QCOMPARE(listed.count(QStringLiteral("期不同：")), 10);
    // The special number 08 stands once in each listed draw: ten that differ and ten that
    // contradict the table.
    QCOMPARE(listed.count(QStringLiteral("特码 08")), 10 + 10);
    // 15 - 10 = 5 are left over in each of the two lists.
    QCOMPARE(listed.count(QStringLiteral("……另有 5 期。")), 2);
    QCOMPARE(test::hint(page_.get())->text(), qs(kImportCancelledText));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
}

void DrawPageTest::importRunsInTheBackgroundAndCancelKeepsTheHistory()
{
    page_->show();
    const auto file = dir_->path() / "many.csv";
    // 100 years of 999 issues are 99,900 rows, enough work for the import to be running still
    // while the checks below look at the page.
    test::writeBytes(file, manyRows(100));
    const std::string before = test::readBytes(shell_->dir_.historyFile());
    auto* refresh = test::refreshPanel(page_.get());
    auto* progress = page_->findChild<QProgressBar*>(QStringLiteral("G进度条_导入CSV"));
    auto* cancel = page_->findChild<QPushButton*>(QStringLiteral("G按钮_取消导入"));

    // Called directly and not through import(), which would wait for the end; the state in between
    // is what is looked at here.
    csv()->importCsvFile(QString::fromStdString(file.string()), ImportMode::Merge);
    QVERIFY(csv()->isImporting());
    QVERIFY(progress->isVisible());
    QVERIFY(cancel->isVisible());
    QVERIFY(!page_->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"))->isVisible());
    // Nothing else may replace the file meanwhile.
    QVERIFY(!refresh->isEnabled());
    // A menu made during the import has its actions disabled, so no draw can be entered, corrected
    // or deleted while the file may be replaced.
    std::unique_ptr<QMenu> menu(page_->createGridMenu(6, page_.get()));
    for (QAction* a : menu->actions())
        QVERIFY(!a->isEnabled());

    cancel->click();
    // The click asks the import to stop; the end comes through the event loop, so it is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(!csv()->isImporting(), 20000);
    QCOMPARE(test::hint(page_.get())->text(), qs(kImportCancelledText));
    QVERIFY(test::readBytes(shell_->dir_.historyFile()) == before);
    // No backup either: a cancelled import did not get as far as replacing the file.
    QVERIFY(!std::filesystem::exists(shell_->dir_.historyBackup()));
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 7);
    QVERIFY(refresh->isEnabled());
    // For a moment nothing changes under the pointer: a second click on
    // 取消 meets the same button, greyed, not 导入CSV.
    auto* importButton = page_->findChild<QPushButton*>(QStringLiteral("G按钮_导入CSV"));
    QVERIFY(cancel->isVisible() && !cancel->isEnabled());
    QVERIFY(!importButton->isVisible());
    // A disabled button ignores the click. The check after it shows that no new import has
    // started.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!csv()->isImporting());
    // Half of the settling time must pass without a change, and the buttons must have changed back
    // before twice that time is over.
    QTest::qWait(CsvPanel::kSettleMs / 2);
    QVERIFY(cancel->isVisible() && !importButton->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(importButton->isVisible(), CsvPanel::kSettleMs * 2);
    QVERIFY(!progress->isVisible());
    QVERIFY(!cancel->isVisible());
    QVERIFY(page_->findChild<QPushButton*>(QStringLiteral("G按钮_录入开奖"))->isVisible());

    // Left to run, the same file is merged, and the grid shows it.
    csv()->importCsvFile(QString::fromStdString(file.string()), ImportMode::Merge);
    QTRY_VERIFY_WITH_TIMEOUT(!csv()->isImporting(), 60000);
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("合并CSV成功！新增 99900 期，相同 0 期，替换 0 期。^_^"));
    // The cancelled run left nothing behind: all 99,900 rows count as new beside the seven draws.
    // The last year is 2020+100-1 = 2119, hence the last issue 2119999.
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 7 + 99900);
    QCOMPARE(page_->lastGridIssueCode(), QStringLiteral("2119999"));
}

void DrawPageTest::importOffersMergeFirst()
{
    page_->show();
    const auto file = dir_->path() / "new.csv";
    test::writeBytes(file, "issue,date,n1,n2,n3,n4,n5,n6,special\n2019003,20190105,01,02,03,04,05,06,07\n");
    QString defaultButton;
    // Set up before importAsChosen() opens its box. The name is read first because the click
    // closes the box.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        defaultButton = box->defaultButton()->objectName();
        box->defaultButton()->click();
    });
    csv()->importAsChosen(QString::fromStdString(file.string()));
    QTRY_VERIFY_WITH_TIMEOUT(!csv()->isImporting(), 20000);
    // Pressing the default button, as the Enter key would, has to merge: the seven stored draws
    // stay and one is added.
    QCOMPARE(defaultButton, QStringLiteral("G按钮_合并导入"));
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("合并CSV成功！新增 1 期，相同 0 期，替换 0 期。^_^"));
    QCOMPARE(fileLines().size(), size_t(8));
}

void DrawPageTest::noTwoControlsOverlap()
{
    page_->show();
    const QWidget* hint = test::hint(page_.get());
    // A std::function so that the lambda can call itself for group boxes nested in the page.
    // Geometry is relative to the parent, so each call compares the direct children of one widget
    // with each other and with that parent's own area.
    std::function<void(QWidget*)> check = [&](QWidget* parent) {
        QList<QWidget*> shown;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            // The message label lies over the grid by design, every control
            // over the page's background.
            if (w->isVisible() && w != hint && !w->isWindow() && w->objectName() != QStringLiteral("PageBackground"))
                shown << w;
        // Stays empty when the parent is no group box, and an empty rectangle intersects nothing,
        // so the title check below then passes.
        QRect title;
        if (auto* group = qobject_cast<QGroupBox*>(parent)) {
            // QGroupBox keeps the function that fills this option protected, so the fields that
            // place the title are set by hand. The style then tells where it draws the title,
            // which is not a child widget and would be missed by the comparison of children.
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            opt.textAlignment = group->alignment();
            title = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
            QVERIFY2(group->rect().contains(title), qPrintable(group->title()));
        }
        for (int i = 0; i < shown.size(); ++i) {
            const QString name = shown[i]->objectName();
            // A child reaching beyond its parent would be cut off, so it fails even when it
            // overlaps nothing.
            QVERIFY2(parent->rect().contains(shown[i]->geometry()), qPrintable(name));
            QVERIFY2(!shown[i]->geometry().intersects(title), qPrintable(name));
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(name + QStringLiteral(" / ") + shown[j]->objectName()));
            if (qobject_cast<QGroupBox*>(shown[i]))
                check(shown[i]);
        }
    };
    check(page_.get());
    QCOMPARE(csv()->title(), QStringLiteral("录入与CSV"));
    for (const char* name : {"G按钮_录入开奖", "G按钮_导入CSV", "G按钮_导出CSV"})
        QCOMPARE(csv()->findChild<QPushButton*>(QString::fromUtf8(name))->height(), 24);
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so the moc output has to be included below it.
QTEST_MAIN(DrawPageTest)
#include "draw_page_test.moc"
