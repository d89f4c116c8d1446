/*
 * Drives the combinations dialog through the real picking page, finding its widgets by object name
 * and using them as a player would. A fake shell stands in for the window's surroundings, and a
 * recorder collects what the page hands off, so results are checked as exact text. The tests
 * follow the dialog's three exits: the memo, a file written in the background, and bets. Object
 * names and the Chinese messages are therefore part of what is tested, and changing one breaks
 * these tests.
 */
#include "picking/combinations.h"
#include "picking/ui/combinationsdialog.h"
#include "picking/ui/pickingpage.h"
#include "platform/text.h"
#include "support/bet_dialog.h"
#include "support/fake_shell.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace numpick;

// Qt Test runs each private slot as one test. Since the Q_OBJECT class is defined in a .cpp, its
// moc output has to be included at the end of the file.
class CombinationsPageTest : public QObject {
    Q_OBJECT
private slots:
    void buttonTakesAFreeStretchInBothLayouts();
    void liveCountAndMemo();
    void tooManyForTheMemoGoToAFile();
    void combinationsBecomeBets();
};

namespace {

// Looks the dialog up by name after the click, so a closed dialog that is still waiting for
// deletion could be found in place of the new one. A test that opens it repeatedly must flush
// deferred deletes first.
CombinationsDialog* openDialog(PickingPage& page)
{
    page.findChild<QPushButton*>(QStringLiteral("CombinationsButton"))->click();
    return page.findChild<CombinationsDialog*>(QStringLiteral("CombinationsDialog"));
}

template <class T> T* in(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

void CombinationsPageTest::buttonTakesAFreeStretchInBothLayouts()
{
    // The page keeps to this shell while it lives, so the shell is declared first and destroyed
    // last.
    test::FakeShell shell;
    PickingPage page(shell);
    page.resize(964, 644);
    auto* button = in<QPushButton>(&page, "CombinationsButton");
    QVERIFY(button);
    for (PanelLayout layout : {PanelLayout::Number, PanelLayout::Zodiac}) {
        page.applyLayout(layout);
        QVERIFY(page.rect().contains(button->geometry()));
        // geometry() is in the parent's coordinates, so the comparison is limited to the page's
        // direct children. Hidden ones are included.
        for (QWidget* other : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            // The page's background picture lies under everything.
            if (other != button && other->objectName() != QLatin1String("PageBackground"))
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
}

void CombinationsPageTest::liveCountAndMemo()
{
    test::FakeShell shell;
    PickingPage page(shell);
    test::HandOffRecorder handOffs(&page);
    page.showInPanel(QStringLiteral("01 02 03 05 25 26"));
    CombinationsDialog* d = openDialog(page);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    // Always-on-top is off while the dialog is up and comes back once it is gone.
    QCOMPARE(shell.suspends, 1);
    QCOMPARE(shell.restores, 0);
    auto* count = in<QLabel>(d, "CombinationCount");
    in<QSpinBox>(d, "CombinationSize")->setValue(3);
    // Six numbers taken three at a time: 6 * 5 * 4 / 6 = 20.
    QCOMPARE(count->text(), QStringLiteral("共20注"));
    in<QSpinBox>(d, "OddFrom")->setValue(3);
    in<QSpinBox>(d, "OddTo")->setValue(3);
    QCOMPARE(count->text(), QStringLiteral("共20注")); // not ticked yet
    in<QCheckBox>(d, "OddFilter")->setChecked(true);
    // Three odd out of three leaves the odd numbers 01 03 05 25, and 4 choose 3 is 4.
    QCOMPARE(count->text(), QStringLiteral("共4注"));
    // An empty range says why it counts nothing.
    in<QSpinBox>(d, "OddFrom")->setValue(4);
    QCOMPARE(count->text(), QStringLiteral("共0注"));
    QVERIFY(!d->message().isEmpty());
    in<QSpinBox>(d, "OddFrom")->setValue(3);

    in<QPushButton>(d, "CombinationsToMemo")->click();
    QCOMPARE(handOffs.texts(HandOff::AppendToMemo),
             QStringList{QStringLiteral("\r\n01 03 05\r\n01 03 25\r\n01 05 25\r\n03 05 25\r\n共4注\r\n")});
    QVERIFY(!d->isVisible());
    // The restore may come only after the click has returned, so this polls the event loop instead
    // of comparing once.
    QTRY_COMPARE(shell.restores, 1);
}

void CombinationsPageTest::tooManyForTheMemoGoToAFile()
{
    test::TempDir dir;
    test::FakeShell shell(dir.path());
    PickingPage page(shell);
    test::HandOffRecorder handOffs(&page);
    CombinationsDialog* d = openDialog(page);
    in<QSpinBox>(d, "CombinationSize")->setValue(6);
    // Nothing was put in the panel, and the count is 49 choose 6: an empty panel stands for all 49
    // numbers.
    QCOMPARE(in<QLabel>(d, "CombinationCount")->text(), QStringLiteral("共13983816注"));
    in<QPushButton>(d, "CombinationsToMemo")->click();
    QVERIFY(handOffs.all.isEmpty());
    QVERIFY(d->message().contains(QStringLiteral("超过10000注")));
    QVERIFY(d->isVisible());

    // A run of at most 1 forbids neighbours. Choosing 3 of 49 without neighbours gives 47 choose 3
    // = 16215, the number expected in the saved message.
    in<QSpinBox>(d, "CombinationSize")->setValue(3);
    in<QCheckBox>(d, "RunFilter")->setChecked(true);
    in<QSpinBox>(d, "MaxRun")->setValue(1);
    const QString file = QString::fromStdString((dir / "组合.txt").string());
    d->writeFile(file);
    // Writing goes on after writeFile returns, so the event loop must turn until it ends; the file
    // can be compared only then.
    QVERIFY(QTest::qWaitFor([&] { return !d->isWriting(); }, 10000));
    QVERIFY2(d->message().startsWith(QStringLiteral("已保存%1注").arg(binomial(47, 3))), qPrintable(d->message()));
    QVERIFY(!in<QProgressBar>(d, "CombinationsProgress")->isVisible());
    QVERIFY(in<QPushButton>(d, "CombinationsToFile")->isEnabled());
    // request() reflects the dialog's current inputs, so the expected text has to be built before
    // they are changed again. UINT64_MAX lifts the line limit, making the text complete.
    QCOMPARE(test::readBytes(dir / "组合.txt"), toGbk(combinationsText(d->request(), UINT64_MAX)));

    // All 13,983,816 sixes go to the background: the dialog answers while
    // they are written, and 取消 leaves the earlier file as it was.
    const std::string before = test::readBytes(dir / "组合.txt");
    in<QCheckBox>(d, "RunFilter")->setChecked(false);
    in<QSpinBox>(d, "CombinationSize")->setValue(6);
    d->writeFile(file);
    QVERIFY(d->isWriting());
    auto* cancel = in<QPushButton>(d, "CombinationsCancel");
    QVERIFY(cancel->isVisible() && cancel->isEnabled());
    // Cancelling is a request as well: the writer is waited for before the message and the file
    // are checked.
    cancel->click();
    QVERIFY(QTest::qWaitFor([&] { return !d->isWriting(); }, 10000));
    QCOMPARE(d->message(), QStringLiteral("已取消，文件没有保存。"));
    QCOMPARE(test::readBytes(dir / "组合.txt"), before);
}

void CombinationsPageTest::combinationsBecomeBets()
{
    // No history here: the player types the issue.
    test::FakeShell shell;
    PickingPage page(shell);
    page.showInPanel(QStringLiteral("01 02 03 05 25 26"));
    struct Case {
        int size;
        bool oddFilter; // three odd Numbers only
        QStringList plays;
        QString play;
        QString handed; // empty: refused before the question
    };
    // Without a filter the whole set goes out as one line, as any three of its numbers are wanted.
    // With the odd filter that line would also cover excluded combinations, so the four remaining
    // ones become a line each. Size decides which plays are offered, and size 5 has none.
    const Case cases[] = {
        {3,
         false,
         {QStringLiteral("三全中"), QStringLiteral("三中二")},
         QStringLiteral("三全中"),
         QStringLiteral("2019016 三全中 01,02,03,05,25,26 1\n")},
        {3,
         true,
         {QStringLiteral("三全中"), QStringLiteral("三中二")},
         QStringLiteral("三中二"),
         QStringLiteral("2019016 三中二 01,03,05 1\n2019016 三中二 01,03,25 1\n2019016 三中二 01,05,25 1\n"
                        "2019016 三中二 03,05,25 1\n")},
        {2,
         false,
         {QStringLiteral("二全中"), QStringLiteral("二中特"), QStringLiteral("特串")},
         QStringLiteral("特串"),
         QStringLiteral("2019016 特串 01,02,03,05,25,26 1\n")},
        {5, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The dialog of the case before is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A fresh recorder for each case, so hand-offs of earlier cases do not count.
        test::HandOffRecorder handOffs(&page);
        CombinationsDialog* d = openDialog(page);
        in<QSpinBox>(d, "CombinationSize")->setValue(c.size);
        // Set in all cases, but without effect unless the filter is ticked.
        in<QSpinBox>(d, "OddFrom")->setValue(3);
        in<QSpinBox>(d, "OddTo")->setValue(3);
        in<QCheckBox>(d, "OddFilter")->setChecked(c.oddFilter);
        // Must be arranged before the click, because the bet dialog is answered while the click is
        // still being handled. What it showed can then be read from seen.
        const auto seen = test::answerBetDialog(QStringLiteral("2019016"), c.play, {QStringLiteral("1")});
        in<QPushButton>(d, "CombinationsToBets")->click();
        QCOMPARE(seen->plays, c.plays);
        if (c.handed.isEmpty()) {
            QCoreApplication::processEvents(); // the answer finds no dialog
            QVERIFY(!seen->opened);
            QCOMPARE(d->message(), QStringLiteral("每注 5 个号码的组合没有对应的玩法。"));
            QVERIFY(handOffs.all.isEmpty());
            d->reject();
            continue;
        }
        // The dialog came up with no issue filled in; the 2019016 in the handed text is what the
        // answer typed.
        QCOMPARE(seen->issue, QString());
        QCOMPARE(handOffs.texts(HandOff::AddBets), QStringList{c.handed});
        QVERIFY(!d->isVisible());
    }
}

QTEST_MAIN(CombinationsPageTest)
#include "combinations_page_test.moc"
