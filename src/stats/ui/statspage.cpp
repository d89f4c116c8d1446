/*
 * Lays out the statistics page and runs its counts through one background worker. The buttons
 * append words and numbers to the input box; a run takes a copy of that text, hands it to the
 * worker and shows the result when the worker's completion callback comes. The worker does one job
 * at a time, either a full count or just the money sum for the text counted last. Whatever is
 * asked for meanwhile is kept in flags, and followUp decides after each job what comes next.
 */
#include "stats/ui/statspage.h"

#include "bets/exposure.h"
#include "bets/odds.h"
#include "catalogue/tips.h"
#include "stats/range.h"
#include "stats/report.h"
#include "stats/vocabulary.h"
#include "widgets/appshell.h"
#include "widgets/balls.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

#include <array>
#include <memory>

namespace numpick {
namespace {

// The item buttons, row by row: top, first left, step, width, words.
struct ButtonRow {
    int top;
    int left;
    int step;
    int width;
    // A shorter row leaves its last words empty, and the first empty word ends the row.
    std::array<std::u16string_view, 6> words;
};

// Six buttons at step 48 end at 376 + 5 * 48 + 46 = 662, just short of the right block.
constexpr int kLeftBlock = 376;
constexpr int kRightBlock = 668;

// Six buttons do not fit a block at 56 wide, so six-button rows use the
// narrower 46.
constexpr ButtonRow kButtonRows[] = {
    {28, kLeftBlock, 58, 56, {u"红", u"绿", u"蓝", u"单", u"大"}},
    {28, kRightBlock, 48, 46, {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇"}},
    {56, kLeftBlock, 58, 56, {u"红单", u"绿单", u"蓝单", u"双", u"小"}},
    {56, kRightBlock, 48, 46, {u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"}},
    {84, kLeftBlock, 58, 56, {u"红双", u"绿双", u"蓝双", u"大单", u"小单"}},
    {112, kLeftBlock, 48, 46, {u"合单", u"合双", u"大尾", u"小尾", u"大双", u"小双"}},
    {140, kLeftBlock, 58, 56, {u"合大", u"合小", u"1合", u"2合", u"3合"}},
    {168, kLeftBlock, 58, 56, {u"4合", u"5合", u"6合", u"7合", u"8合"}},
    {196, kLeftBlock, 58, 56, {u"9合", u"10合", u"11合", u"12合", u"13合"}},
    {224, kLeftBlock, 58, 56, {u"0头", u"1头", u"2头", u"3头", u"4头"}},
    {252, kLeftBlock, 58, 56, {u"0头单", u"1头单", u"2头单", u"3头单", u"4头单"}},
    {280, kLeftBlock, 58, 56, {u"0头双", u"1头双", u"2头双", u"3头双", u"4头双"}},
    {308, kLeftBlock, 58, 56, {u"0合尾", u"1合尾", u"2合尾", u"3合尾", u"4合尾"}},
    {336, kLeftBlock, 58, 56, {u"5合尾", u"6合尾", u"7合尾", u"8合尾", u"9合尾"}},
    {364, kLeftBlock, 58, 56, {u"3余0", u"3余1", u"3余2", u"4余0", u"4余1"}},
    {392, kLeftBlock, 58, 56, {u"4余2", u"4余3", u"6余0", u"6余1", u"6余2"}},
    {392, 840, 58, 56, {u"1段", u"2段"}},
    {420, kLeftBlock, 58, 56, {u"6余3", u"6余4", u"6余5", u"7余0", u"7余1"}},
    {420, kRightBlock, 58, 56, {u"3段", u"4段", u"5段", u"6段", u"7段"}},
    {448, kLeftBlock, 58, 56, {u"7余2", u"7余3", u"7余4", u"7余5", u"7余6"}},
    {448, kRightBlock, 58, 56, {u"金", u"木", u"水", u"火", u"土"}},
    {476, kLeftBlock, 58, 56, {u"0尾", u"1尾", u"2尾", u"3尾", u"4尾"}},
    {476, kRightBlock, 58, 56, {u"5尾", u"6尾", u"7尾", u"8尾", u"9尾"}},
};

// The box's text with CR LF line ends in one pass over the document's raw
// text (what toPlainText and then crlfText give, without their two extra
// passes over a text of megabytes).
std::u16string crlfTextOf(const QTextDocument& document)
{
    const QString raw = document.toRawText();
    std::u16string out;
    // Leaves room for one added CR per 16 characters; a text with shorter lines merely makes the
    // string grow.
    out.reserve(size_t(raw.size()) + size_t(raw.size()) / 16);
    for (const QChar q : raw) {
        switch (const char16_t c = q.unicode()) {
        case u'\n':
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // frame boundaries
        case 0xFDD1:
            // A CR already in front of the break is kept as the pair's first half, so CR LF never
            // becomes CR CR LF.
            if (out.empty() || out.back() != u'\r')
                out += u'\r';
            out += u'\n';
            break;
        case QChar::Nbsp:
            out += u' ';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace

StatsPage::StatsPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_统计器"));

    // Captions as long as their text.
    placed<QLabel>(this, QStringLiteral("统计数据："), {}, {15, 4, 0, 0})->adjustSize();
    input_ = placed<QPlainTextEdit>(this, QStringLiteral("T编辑框_统计内容框"), {12, 28, 355, 285});

    placed<QLabel>(this, QStringLiteral("统计结果："), {}, {15, 323, 0, 0})->adjustSize();
    result_ = placed<QPlainTextEdit>(this, QStringLiteral("T编辑框_统计结果框"), {12, 347, 355, 285});
    result_->setFont(songMonoFont());
    // The second report takes the result box's place while it is chosen;
    // its two buttons stand in the free strip right of the heading.
    money_ = placed<QPlainTextEdit>(this, QStringLiteral("T编辑框_金额统计框"), {12, 347, 355, 285});
    money_->setFont(songMonoFont());
    money_->setReadOnly(true);
    money_->hide();
    auto* byCount =
        placed<QPushButton>(this, QStringLiteral("按次数统计"), QStringLiteral("T按钮_按次数统计"), {223, 320, 71, 24});
    auto* byMoney =
        placed<QPushButton>(this, QStringLiteral("按金额统计"), QStringLiteral("T按钮_按金额统计"), {296, 320, 71, 24});
    byMoney->setToolTip(QStringLiteral("把统计数据当作投注单读：每个号码作为特码押了多少钱，开出时按特码赔率要赔多少，"
                                       "以及每个生肖、每种波色的金额"));
    reports_ = new QButtonGroup(this);
    // The order matters: showMoneyReport picks the buttons by their place in the group, 0 for the
    // count and 1 for the money.
    for (QPushButton* b : {byCount, byMoney}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        reports_->addButton(b);
    }
    byCount->setChecked(true);
    // The slot uses counter_, which is created last in this constructor, so byMoney must not be
    // switched on before then.
    connect(byMoney, &QPushButton::toggled, this, &StatsPage::showMoneyReport);

    buildItemButtons();
    buildNumberButtons();

    range1_ = placed<QLineEdit>(this, QStringLiteral("T编辑框_段数1"), {668, 392, 36, 24});
    auto* to = placed<QLabel>(this, QStringLiteral("至"), {}, {706, 392, 0, 0});
    to->adjustSize();
    to->setFixedHeight(24);
    range2_ = placed<QLineEdit>(this, QStringLiteral("T编辑框_段数2"), {744, 392, 36, 24});
    auto* rangeButton = placed<QPushButton>(this, QStringLiteral("段"), QStringLiteral("T按钮_段"), {782, 392, 56, 24});
    connect(rangeButton, &QPushButton::clicked, this, &StatsPage::insertRange);

    auto* copy = placed<QPushButton>(this, QStringLiteral("复制统计结果"), QStringLiteral("T按钮_复制统计结果"),
                                     {376, 510, 283, 56});
    connect(copy, &QPushButton::clicked, this, &StatsPage::copyReport);
    auto* toMemo = placed<QPushButton>(this, QStringLiteral("复制到备忘录"), QStringLiteral("T按钮_复制到备忘录"),
                                       {376, 576, 283, 56});
    connect(toMemo, &QPushButton::clicked, this, &StatsPage::copyReportToMemo);
    auto* clearBoth =
        placed<QPushButton>(this, QStringLiteral("清 空"), QStringLiteral("T按钮_清空"), {668, 510, 217, 56});
    connect(clearBoth, &QPushButton::clicked, this, [this] {
        clearInput();
        clearResult();
    });
    auto* clearTop = placed<QPushButton>(this, QStringLiteral("上"), QStringLiteral("T按钮_上"), {887, 510, 64, 28});
    connect(clearTop, &QPushButton::clicked, this, &StatsPage::clearInput);
    auto* clearBottom = placed<QPushButton>(this, QStringLiteral("下"), QStringLiteral("T按钮_下"), {887, 538, 64, 28});
    connect(clearBottom, &QPushButton::clicked, this, &StatsPage::clearResult);
    count_ = placed<QPushButton>(this, QStringLiteral("统　计"), QStringLiteral("T按钮_统计"), {668, 576, 283, 56});
    connect(count_, &QPushButton::clicked, this, &StatsPage::runStatistics);

    // The hint lies across the lower edge of the input box and the upper edge of the result box.
    // Being created after them it is stacked on top, and it stays hidden until there is something
    // to say.
    hint_ = placed<HintLabel>(this, QStringLiteral("T标签_统计器提示"), {12, 280, 355, 88});
    hint_->setText(QStringLiteral("请输入段数 --->"));
    hint_->hide();

    counter_ = new BackgroundWork(this);
}

// Left to the parent, the worker would be deleted by the base class destructor, when counted_ and
// the other members its callbacks use are already gone.
StatsPage::~StatsPage()
{
    // A count still running finishes before the page it reports to goes.
    delete counter_;
}

// Also true while only the money is being summed, since both jobs use the same worker.
bool StatsPage::isCounting() const
{
    return counter_->isRunning();
}

QWidget* StatsPage::focusTarget()
{
    return input_;
}

void StatsPage::buildItemButtons()
{
    for (const ButtonRow& row : kButtonRows) {
        for (size_t i = 0; i < row.words.size() && !row.words[i].empty(); ++i) {
            const QString word = qs(row.words[i]);
            auto* b = placed<QPushButton>(this, word, QStringLiteral("T按钮_") + word,
                                          {row.left + int(i) * row.step, row.top, row.width, 24});
            b->setFocusPolicy(Qt::NoFocus);
            // The word is captured by value because the loop's variable is gone by the time of a
            // click. The blank keeps it apart from what is appended next.
            connect(b, &QPushButton::clicked, this, [this, word] { appendToInput(word + QLatin1Char(' ')); });
            itemButtons_.push_back(b);
        }
    }
    // Only now, because the tips are set by walking itemButtons_.
    refreshTips();
}

// The caption doubles as the lookup key, so a button's text must equal its keyword exactly. The
// tips are finished texts made from the catalogue as it is during the call; after a change of
// catalogue they stay as they were until this runs again.
void StatsPage::refreshTips()
{
    const CategoryCatalogue& catalogue = shell_.catalogue();
    for (QAbstractButton* b : itemButtons_) {
        const std::u16string word = u16(b->text());
        const int k = itemKeywordIndex(word);
        // A negative index means the caption is no keyword; it must not reach the table lookup
        // below.
        if (k < 0)
            continue;
        std::u16string body;
        if (const Category* c = itemCategory(catalogue, kItemKeywords[size_t(k)])) {
            body = tipBody(catalogue, *c);
        } else {
            // A keyword without a category is looked for among the animals. The position of the
            // name is used as the Zodiac value, so kZodiacNames must follow the order of that
            // enum.
            for (int z = 0; z < kZodiacCount; ++z)
                if (kZodiacNames[size_t(z)] == word)
                    body = animalTipBody(catalogue, Zodiac(z));
        }
        b->setToolTip(qs(tipHtml(body)));
    }
}

void StatsPage::buildNumberButtons()
{
    for (int n = 1; n <= kNumberCount; ++n) {
        const QString text = qs(numberText(n));
        // Seven balls to a row, 41 apart both ways: for 9, n - 1 is 8, which is column 1 of row 1,
        // placed at 709, 136.
        auto* b = placed<QToolButton>(this, QStringLiteral("T按钮_号码") + text,
                                      {668 + (n - 1) % 7 * 41, 95 + (n - 1) / 7 * 41, 36, 36});

        b->setIcon(QIcon(ballPixmap(n, 36)));
        b->setIconSize({36, 36});
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0;margin:0;background:transparent;}"));
        connect(b, &QToolButton::clicked, this, [this, text] { appendToInput(text + QLatin1Char(' ')); });
    }
}

void StatsPage::appendToInput(const QString& text)
{
    QTextCursor cursor = input_->textCursor();
    // Moving without keeping the anchor drops the selection, so selected text is not overwritten
    // and the insertion lands at the end wherever the user had clicked.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    // textCursor gave a copy; setting it back moves the visible cursor behind the new text, which
    // the next line then scrolls to.
    input_->setTextCursor(cursor);
    input_->ensureCursorVisible();
}

void StatsPage::clearInput()
{
    input_->clear();
}

void StatsPage::clearResult()
{
    result_->clear();
    money_->clear();
    // Letting go of the counted text also makes a money sum still under way drop its result,
    // because sumMoney compares its own pointer with this one.
    counted_.reset();
    moneyFresh_ = false;
}

void StatsPage::showHint(const QString& text)
{
    hint_->showHint(text);
}

void StatsPage::insertRange()
{
    const RangeInsertion r = insertRangeText(u16(range1_->text()), u16(range2_->text()));
    if (r.error != RangeError::None) {
        QApplication::beep();
        showHint(r.error == RangeError::Empty ? QStringLiteral("请输入段数 --->")
                                              : QStringLiteral("请输入正确的段数 --->"));
        // Nothing has been appended at this point; the user continues in the first box, whichever
        // of the two was wrong.
        range1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    appendToInput(qs(r.text));
}

void StatsPage::runStatistics()
{
    if (counter_->isRunning()) {
        // The button is disabled during a job, but receive can still get here. Several requests
        // collapse into one rerun, which reads the input as it is by then.
        countAgain_ = true;
        return;
    }
    count_->setEnabled(false);
    // The input and the setting as they are now; the count runs on its own
    // copies and touches nothing of the page.
    auto input = std::make_shared<const std::u16string>(crlfTextOf(*input_->document()));
    const bool filterBrackets = shell_.settings().bracketFilter;
    // A pointer, not a copy: the catalogue has to outlive the job.
    const CategoryCatalogue* catalogue = &shell_.catalogue();
    // The money per number only while it is shown: a count whose player
    // does not read it costs no more than the counter.
    const bool withMoney = !money_->isHidden();
    // Looked up before the job starts, since it goes through the shell's bet store, which the job
    // itself does not touch.
    const std::optional<long long> odds = withMoney ? specialOdds() : std::nullopt;
    // The job writes these two and the completion callback reads them; shared ownership keeps them
    // alive for both. money stays without a value when it was not asked for, which is how
    // showReport tells the two cases apart.
    auto report = std::make_shared<std::u16string>();
    auto money = std::make_shared<std::optional<std::u16string>>();
    counter_->start(
        [input, filterBrackets, catalogue, withMoney, odds, report, money](WorkProgress&) {
            *report = statisticsReport(*input, filterBrackets, *catalogue);
            if (withMoney)
                *money = bets::moneyReport(*input, odds, *catalogue);
        },
        [this, input, report, money] { showReport(input, *report, *money); });
}

void StatsPage::showReport(std::shared_ptr<const std::u16string> input, const std::u16string& report,
                           const std::optional<std::u16string>& money)
{
    result_->setPlainText(displayText(report));
    // Keeps the text that was counted, not what the box holds now, so that a later money sum
    // matches the report on show.
    counted_ = std::move(input);
    // Without a new sum the old one must go, or the money box would show figures for an earlier
    // text.
    if (money)
        money_->setPlainText(displayText(*money));
    else
        money_->clear();
    moneyFresh_ = money.has_value();
    // Enabled before followUp, which may start another job and disable the button again.
    count_->setEnabled(true);
    emit statisticsFinished();
    followUp();
}

// The odds of a won Special bet on the single number 1 serve for the whole money report. The store
// is loaded before it is asked, and a missing result is passed on as it is.
std::optional<long long> StatsPage::specialOdds()
{
    bets::BetStore& store = shell_.bets();
    store.load();
    bets::Unit number;
    number.numbers.insert(1);
    return bets::oddsFor(store.odds(), bets::Play::Special, number, bets::Outcome::Won, shell_.catalogue());
}

// Runs at the end of each job and when the money view is opened with the worker idle. The worker
// must already count as idle when its callback gets here, otherwise runStatistics would only set
// countAgain_ again and sumMoney would return at once.
void StatsPage::followUp()
{
    // A waiting recount goes first, since it would make a sum of the old text stale, and it brings
    // the money along if that is on show.
    if (countAgain_) {
        countAgain_ = false;
        runStatistics();
        return;
    }
    // Sums only if the money is on show, not yet up to date, and there is a counted text to sum.
    if (!money_->isHidden() && !moneyFresh_ && counted_)
        sumMoney();
}

void StatsPage::sumMoney()
{
    if (counter_->isRunning())
        return; // followUp comes back to it
    count_->setEnabled(false);
    // A second owner, so the text survives clearResult during the job; it also serves below to
    // tell whether the same text is still the current one.
    auto input = counted_;
    const CategoryCatalogue* catalogue = &shell_.catalogue();
    const std::optional<long long> odds = specialOdds();
    auto money = std::make_shared<std::u16string>();
    counter_->start(
        [input, catalogue, odds, money](WorkProgress&) { *money = bets::moneyReport(*input, odds, *catalogue); },
        [this, input, money] {
            count_->setEnabled(true);
            // Not when the result box was cleared meanwhile.
            if (input == counted_) {
                money_->setPlainText(displayText(*money));
                moneyFresh_ = true;
            }
            // Needed even when the sum was dropped: a recount may be waiting in countAgain_.
            followUp();
        });
}

void StatsPage::showMoneyReport(bool money)
{
    // After a click the button is already checked and this does nothing. A direct call switches
    // it, which comes back here once through toggled; the inner call changes no button, so it ends
    // there.
    reports_->buttons().at(money ? 1 : 0)->setChecked(true);
    money_->setVisible(money);
    result_->setVisible(!money);
    // With the worker busy nothing is lost: the end of that job calls followUp, which finds the
    // money box open.
    if (money && !counter_->isRunning())
        followUp();
}

QPlainTextEdit* StatsPage::shownReport() const
{
    // isHidden asks for the box's own state, so the answer also holds while the whole page is out
    // of sight, when isVisible would be false for both boxes.
    return money_->isHidden() ? result_ : money_;
}

std::u16string StatsPage::copyText() const
{
    // Takes what the box holds now and restores the CR LF ends, which toPlainText gives as plain
    // LF. The qualification is needed because this method hides the free function.
    return numpick::copyText(u16(shell_.titleText()), crlfText(shownReport()->toPlainText()));
}

void StatsPage::copyReport()
{
    // Only the box on show is tested; a report in the hidden one does not help.
    if (shownReport()->toPlainText().isEmpty()) {
        showHint(QStringLiteral("请先进行统计。"));
        return;
    }
    QGuiApplication::clipboard()->setText(qs(copyText()));
    showHint(QStringLiteral("统计结果已经复制到剪贴板。"));
}

void StatsPage::copyReportToMemo()
{
    if (shownReport()->toPlainText().isEmpty()) {
        showHint(QStringLiteral("请先进行统计。"));
        return;
    }
    // The text travels with the signal, so the clipboard keeps its contents.
    emit handOff(HandOff::AppendToMemo, qs(copyText()));
}

void StatsPage::receive(HandOff kind, const QString& text)
{
    if (kind != HandOff::CountInStatistics)
        return;
    // The text handed over replaces the input. If a job is running, runStatistics only notes the
    // request, and the rerun then reads this text from the box.
    clearInput();
    appendToInput(text);
    runStatistics();
}

} // namespace numpick
