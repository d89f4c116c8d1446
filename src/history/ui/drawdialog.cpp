/*
 * Lets the user enter or correct one draw, by typing or by pasting a result line, and hands it to
 * the current lottery's store. An accepted line goes into the fields through fillField, which
 * remembers what each held, so restorePasted can take it out again when the line changes; a
 * refused line blocks saving until it is corrected or cleared. filling_ keeps the date's handler
 * from moving the issue while a paste is at work. save builds the entry, asks before it changes an
 * existing draw, and ends in finish, which emits saved and closes the dialog. The free functions
 * at the end open the dialog and delete a draw after a question.
 */
#include "history/ui/drawdialog.h"

#include "catalogue/catalogue.h"
#include "history/drawentry.h"
#include "history/grid.h"
#include "history/historyedit.h"
#include "history/pasteddraw.h"
#include "history/store.h"
#include "lottery/lotteries.h"
#include "platform/appinfo.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numpick::history {
namespace {

// The form in which dates pass between records, fields and the entry; the date box displays
// another.
constexpr auto kDateFormat = "yyyyMMdd";

// Goes by the view's length, so a piece of a record needs no terminating zero.
QString ascii(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Gives an invalid QDate when the text is not a date in this form.
QDate dateOf(std::string_view yyyymmdd)
{
    return QDate::fromString(ascii(yyyymmdd), QLatin1String(kDateFormat));
}

QString numberField(int n)
{
    return qs(numberText(n));
}

// Taken from the application's clock rather than from Qt, so whatever depends on today in this
// dialog follows that one clock.
QDate today()
{
    const DateTime now = appClock().now();
    return QDate(now.year, now.month, now.day);
}

// The box's lowest date stands for no date: it shows the request instead.
const QDate kNoDate(999, 12, 31);

// The draw's date, which may be left empty for the user to fill: a step
// from empty starts at today, and so does the calendar.
class EntryDateBox : public QDateEdit {
public:
    explicit EntryDateBox(QWidget* parent) : QDateEdit(parent)
    {
        // Qt shows the special text only at the minimum date, so the minimum has to be exactly
        // kNoDate.
        setMinimumDate(kNoDate);
        setSpecialValueText(QStringLiteral("请选择日期"));
    }

    void stepBy(int steps) override
    {
        // The ordinary step would move from 999-12-31 to a date near the year 1000. The direction
        // and size of this first step make no difference.
        if (date() == kNoDate)
            setDate(today());
        else
            QDateEdit::stepBy(steps);
    }

protected:
    // At its minimum the base class would offer no step down; while the box is empty both arrows
    // work, since either brings today.
    StepEnabled stepEnabled() const override
    {
        return date() == kNoDate ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Read before the base class handles the press, which may change the date. The calendar
        // then opens at today's month instead of December 999.
        const bool empty = date() == kNoDate;
        QDateEdit::mousePressEvent(event);
        if (empty && calendarWidget())
            calendarWidget()->setCurrentPage(today().year(), today().month());
    }
};

} // namespace

// A draw given here is shown for correction; null starts a new entry with today's date and the
// next issue. The pointer is read in this constructor only and what is needed later is copied, so
// the record need not outlive it. modal_ is held for as long as the dialog lives.
DrawDialog::DrawDialog(AppShell& shell, QWidget* parent, const DrawRecord* correcting)
    : QDialog(parent),
      shell_(shell),
      modal_(shell)
{
    setObjectName(QStringLiteral("G对话框_录入开奖"));
    setWindowTitle(correcting ? QStringLiteral("修改开奖记录") : QStringLiteral("录入开奖"));

    paste_ = new QLineEdit(this);
    paste_->setObjectName(QStringLiteral("G编辑框_粘贴开奖"));
    paste_->setPlaceholderText(QStringLiteral("如 2026001期 05 12 03 40 49 01 特08"));
    paste_->setMinimumWidth(360);
    issue_ = new QLineEdit(this);
    issue_->setObjectName(QStringLiteral("G编辑框_录入期数"));
    issue_->setMaxLength(16);
    date_ = new EntryDateBox(this);
    date_->setObjectName(QStringLiteral("G日期框_录入日期"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);

    auto* regular = new QHBoxLayout;
    // Indexes 0 to 5 are the regular numbers in the order they fell; index 6 is the special
    // number, laid out below in a row with its signs.
    for (size_t k = 0; k < numbers_.size(); ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(k < 6 ? QStringLiteral("G编辑框_平码%1").arg(k + 1) : QStringLiteral("G编辑框_特码"));
        box->setMaxLength(2);
        box->setFixedWidth(40);
        box->setAlignment(Qt::AlignCenter);
        numbers_[k] = box;
        if (k < 6)
            regular->addWidget(box);
    }
    regular->addStretch();
    signs_ = new QLabel(this);
    signs_->setObjectName(QStringLiteral("G标签_特码生肖五行"));
    auto* special = new QHBoxLayout;
    special->addWidget(numbers_[6]);
    special->addWidget(signs_, 1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("粘贴开奖结果："), paste_);
    form->addRow(QStringLiteral("期数："), issue_);
    form->addRow(QStringLiteral("开奖日期："), date_);
    form->addRow(QStringLiteral("平码（落球顺序）："), regular);
    form->addRow(QStringLiteral("特码："), special);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("G标签_录入提示"));
    message_->setWordWrap(true);
    message_->setMinimumHeight(40);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    save_ = new QPushButton(QStringLiteral("保存"), this);
    save_->setObjectName(QStringLiteral("G按钮_保存开奖"));
    save_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("G按钮_取消录入"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addLayout(buttons);

    HistoryStore& store = shell_.history();
    if (correcting) {
        correcting_ = std::string(correcting->issueCode());
        correctingText_ = qs(drawText(*correcting));
        issue_->setText(ascii(correcting->issueCode()));
        date_->setDate(dateOf(correcting->date()));
        // regular counts from 1, the boxes from 0.
        for (int k = 1; k <= 6; ++k)
            numbers_[size_t(k - 1)]->setText(ascii(correcting->regular(k)));
        numbers_[6]->setText(ascii(correcting->special()));
    } else {
        date_->setDate(today());
        // The next issue follows the newest draw of the history the store
        // holds, read now if no page has needed it yet.
        SharedHistory draws;
        // A history that does not read is reported but does not stop the entry: draws stays null
        // and the issue is worked out as for an empty history.
        if (auto loaded = store.loadOrEmpty())
            draws = *loaded;
        else
            showMessage(qs(loaded.error().message), true);
        // While the box still equals this default, the user has not changed the issue and it may
        // follow the date. In a correction the default stays empty, which turns that off.
        defaultIssue_ = ascii(nextIssue(drawsOrEmpty(draws), today().year()));
        issue_->setText(defaultIssue_);
    }
    // The signals are connected only below, so filling the fields above set off no handler and the
    // signs need this first call.
    showSigns();

    connect(paste_, &QLineEdit::textChanged, this, &DrawDialog::fillFromPaste);
    connect(date_, &QDateEdit::dateChanged, this, &DrawDialog::dateChanged);
    connect(numbers_[6], &QLineEdit::textChanged, this, &DrawDialog::showSigns);
    connect(save_, &QPushButton::clicked, this, &DrawDialog::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString DrawDialog::message() const
{
    return message_->text();
}

void DrawDialog::showMessage(const QString& text, bool error)
{
    message_->setStyleSheet(error ? QStringLiteral("color:#c00000;") : QString());
    message_->setText(text);
}

// Needs the special number and the date; the number is tested first, so with both missing the hint
// asks for the number.
void DrawDialog::showSigns()
{
    auto special = parseNumber(u16(numbers_[6]->text()));
    if (!special) {
        signs_->setText(QStringLiteral("生肖、五行：填好特码后显示"));
        return;
    }
    if (date_->date() == kNoDate) {
        signs_->setText(QStringLiteral("生肖、五行：选好开奖日期后显示"));
        return;
    }
    // The line stores the signs of the draw's lottery year under the setting.
    const QDate day = date_->date();
    // This need not be the calendar year of the date, as it depends on the newYear setting; the
    // label therefore names the year used.
    const int year = lotteryYear(CivilDate{day.year(), day.month(), day.day()}, shell_.settings().newYear);
    const SpecialSigns signs = specialSigns(*special, year);
    signs_->setText(QStringLiteral("特码 %1 为 %2 %3（按 %4 年）")
                        .arg(numberField(*special), qs(zodiacName(signs.zodiac)), qs(elementName(signs.element)))
                        .arg(year));
}

// During a paste filling_ is set and the issue is left alone: fillFromPaste moves it itself
// through fillField, whereas a change made here would not be recorded for undoing. The signs are
// refreshed in either case.
void DrawDialog::dateChanged()
{
    // Until the user changes it, the issue is the default for the date's
    // year: a draw dated in a new year starts that year's numbering.
    if (!filling_ && date_->date() != kNoDate && !defaultIssue_.isEmpty() && issue_->text() == defaultIssue_) {
        defaultIssue_ = ascii(nextIssue(drawsOrEmpty(shell_.history().draws()), date_->date().year()));
        issue_->setText(defaultIssue_);
    }
    showSigns();
}

// Gives each field as text that setFieldText can put back, with an empty text for no date.
// restorePasted relies on this to compare and restore.
QString DrawDialog::fieldText(int field) const
{
    if (field == Issue)
        return issue_->text();
    if (field == Date)
        return date_->date() == kNoDate ? QString() : date_->date().toString(QLatin1String(kDateFormat));
    // The number fields follow one another in the enum, so the distance from Number1 is the box's
    // index.
    return numbers_[size_t(field - Number1)]->text();
}

// Fires the same change signals as typing does, which is why fillFromPaste sets filling_ before
// anything calls this.
void DrawDialog::setFieldText(int field, const QString& text)
{
    if (field == Issue)
        issue_->setText(text);
    else if (field == Date)
        date_->setDate(text.isEmpty() ? kNoDate : QDate::fromString(text, QLatin1String(kDateFormat)));
    else
        numbers_[size_t(field - Number1)]->setText(text);
}

// The record is made first, because the old text is gone once setFieldText has run. The default
// issue is saved along with it for the case that the field is the issue.
void DrawDialog::fillField(int field, const QString& text)
{
    pasted_[size_t(field)] = Pasted{fieldText(field), text, defaultIssue_};
    setFieldText(field, text);
}

// Takes the last paste back field by field. If the issue was 2026010, the paste made it 2026011
// and the box still says so, 2026010 returns; had the user typed 2026012 since, that stays.
void DrawDialog::restorePasted()
{
    for (int field = 0; field < FieldCount; ++field) {
        std::optional<Pasted>& pasted = pasted_[size_t(field)];
        // A field changed by hand since the paste is the user's.
        if (pasted && fieldText(field) == pasted->filled) {
            setFieldText(field, pasted->before);
            // The default goes back together with the issue, or the two would no longer match and
            // the issue would stop following the date.
            if (field == Issue)
                defaultIssue_ = pasted->defaultIssueBefore;
        }
        // Forgotten whether restored or not, so one paste is undone at most once.
        pasted.reset();
    }
}

// An empty reason lifts the refusal, turning 保存 on again and clearing its tooltip; save tests
// pasteRefused_ as well.
void DrawDialog::refusePaste(const QString& reason)
{
    pasteRefused_ = reason;
    save_->setEnabled(reason.isEmpty());
    save_->setToolTip(reason);
}

// Runs at each change of the paste line, so a line typed by hand passes through refused states on
// its way. The old paste is taken back first, and the new one reaches the fields only after it has
// parsed and its zodiacs have been checked.
void DrawDialog::fillFromPaste()
{
    const QString text = paste_->text();
    if (text.trimmed().isEmpty()) {
        // What the last line filled stays, the user's now.
        pasted_.fill(std::nullopt);
        refusePaste({});
        showMessage({}, false);
        return;
    }
    auto pasted = parsePastedDraw(u16(text));
    // Has to be false again on every way out below, or the issue would no longer follow a date the
    // user picks.
    filling_ = true;
    // Nothing of the line before may stay behind this one, least of all
    // behind a line that fills nothing.
    restorePasted();
    if (!pasted) {
        filling_ = false;
        const QString reason = qs(pasted.error().message);
        refusePaste(reason);
        showMessage(QStringLiteral("%1。这一行没有填入，改正或清空它才能保存。").arg(reason), true);
        showSigns();
        return;
    }
    // An animal the line names is checked against the date it will have,
    // before any box is filled from it.
    const QDate day = pasted->date ? dateOf(*pasted->date) : date_->date();
    // Without a date in the line, day is the box's, which restorePasted has already put back to
    // what it held before the last paste.
    if (day.isValid()) {
        if (auto named = checkPastedZodiacs(
                *pasted, lotteryYear(CivilDate{day.year(), day.month(), day.day()}, shell_.settings().newYear));
            !named) {
            filling_ = false;
            const QString reason = qs(named.error().message);
            refusePaste(reason);
            showMessage(QStringLiteral("%1。这一行没有填入，改正或清空它才能保存。").arg(reason), true);
            showSigns();
            return;
        }
    }
    // The line is accepted from here on, which lifts a refusal left by an earlier state of it.
    refusePaste({});
    QStringList filled;
    // The date goes in before the issue because the default issue below is worked out from date_.
    if (pasted->date) {
        fillField(Date, ascii(*pasted->date));
        filled << QStringLiteral("日期");
    }
    if (pasted->issue) {
        fillField(Issue, ascii(*pasted->issue));
        // Put in front so that the message names the issue before the date, although the date was
        // filled first.
        filled.prepend(QStringLiteral("期数"));
    } else if (pasted->date && !defaultIssue_.isEmpty() && issue_->text() == defaultIssue_) {
        // The default issue follows a pasted date as it follows a picked one.
        const QString next = ascii(nextIssue(drawsOrEmpty(shell_.history().draws()), date_->date().year()));
        if (next != issue_->text()) {
            // fillField saves the old default before the next line replaces it, so taking the
            // paste back restores both.
            fillField(Issue, next);
            defaultIssue_ = next;
        }
    }
    for (size_t k = 0; k < 6; ++k)
        fillField(int(Number1 + k), numberField(pasted->regular[k]));
    fillField(Special, numberField(pasted->special));
    filled << QStringLiteral("号码");
    QString message = QStringLiteral("已填入粘贴的%1。").arg(filled.join(QStringLiteral("、")));
    if (!pasted->date) {
        // Without a date: the box's own when it lies in the year the issue
        // names, else today's when today does; any other day would be a
        // guess, so the box is left empty and the user asked.
        auto issue = parseIssue(u16(issue_->text()));
        // The first four digits of an issue are its year, so 2026001 gives 2026. A box at
        // 2026-01-05 then stays; a box at 2025-12-30 becomes today if today is in 2026 and is
        // emptied otherwise.
        const int issueYear = issue ? fieldValue(std::string_view(*issue).substr(0, 4)) : 0;
        const QDate shown = date_->date();
        if (!issue || (shown != kNoDate && shown.year() == issueYear)) {
            // a date in the issue's year stays, and any date while the
            // issue does not read
        } else if (today().year() == issueYear) {
            fillField(Date, today().toString(QLatin1String(kDateFormat)));
        } else {
            // Emptied through fillField, so the former date comes back if the line is changed.
            fillField(Date, QString());
            message += QStringLiteral("这一行没有开奖日期，请选择开奖日期。");
        }
    }
    filling_ = false;
    showSigns();
    showMessage(message, false);
    // A correction stays in its own lottery, and a line without an issue gives nothing to compare
    // with the others.
    if (!correcting_ && pasted->issue)
        askOtherLottery(*pasted->issue, message);
}

// Offers to switch when the pasted issue continues another lottery's draws. The fields keep what
// was filled, and save asks the shell for its store only when pressed, so the draw goes to the
// lottery chosen here.
void DrawDialog::askOtherLottery(const std::string& issue, const QString& message)
{
    lottery::Lotteries& lotteries = shell_.lotteries();
    if (lotteries.size() < 2)
        return;
    const auto code = std::uint32_t(fieldValue(issue));
    const QDate day = date_->date();
    // Without a date the year comes from the issue, which ends in three digits of numbering:
    // 2026001 / 1000 = 2026.
    const int year = day != kNoDate ? day.year() : int(code / 1000);
    const std::optional<size_t> other = lotteries.followedBy(code, year);
    if (!other)
        return;
    const QString otherName = qs(lotteries.at(*other).name);
    const QString currentName = qs(lotteries.current().name);
    const std::optional<std::uint32_t> otherNewest = lotteries.newestIssue(*other);
    const std::optional<std::uint32_t> currentNewest = lotteries.newestIssue(lotteries.currentIndex());
    QString question = QStringLiteral("粘贴的第 %1 期接在“%2”的最新一期（第 %3 期）之后，")
                           .arg(ascii(issue), otherName, ascii(zeroPadded(otherNewest.value_or(0), 7)));
    // The current lottery may have no newest issue to name, hence the second wording.
    question += currentNewest ? QStringLiteral("不接在“%1”的最新一期（第 %2 期）之后。")
                                    .arg(currentName, ascii(zeroPadded(*currentNewest, 7)))
                              : QStringLiteral("而“%1”还没有开奖记录。").arg(currentName);
    question +=
        QStringLiteral("\n\n这一期是“%1”的吗？选“是”切换到“%1”录入，选“否”仍录入“%2”。").arg(otherName, currentName);
    // After 否 the message that fillFromPaste has already shown simply stays.
    if (askQuestion(this, qs(kWindowTitle), question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    auto switched = shell_.switchLottery(*other);
    QString said = QStringLiteral("已切换到彩种“%1”。").arg(otherName) + message;
    // An error here concerns saving the setting; the text still says that the lottery was
    // switched.
    if (!switched)
        said += QStringLiteral("\n（保存设置失败：%1）").arg(qs(switched.error().message));
    showMessage(said, false);
}

void DrawDialog::save()
{
    // 保存 is off meanwhile; a press that comes through anyway saves nothing.
    if (!pasteRefused_.isEmpty()) {
        showMessage(QStringLiteral("%1。这一行没有填入，改正或清空它才能保存。").arg(pasteRefused_), true);
        return;
    }
    // Caught here because kNoDate is an ordinary date to Qt and would otherwise be passed on as
    // one.
    if (date_->date() == kNoDate) {
        showMessage(QStringLiteral("请选择开奖日期。"), true);
        return;
    }
    // views point into texts, which must stay unchanged until makeDrawEntry has returned.
    std::array<std::u16string, 7> texts;
    std::array<std::u16string_view, 7> views;
    for (size_t k = 0; k < texts.size(); ++k) {
        texts[k] = u16(numbers_[k]->text());
        views[k] = texts[k];
    }
    auto entry = makeDrawEntry(u16(issue_->text()), u16(date_->date().toString(QLatin1String(kDateFormat))), views);
    if (!entry) {
        showMessage(qs(entry.error().message), true);
        return;
    }
    // Set from the settings before the store gets the entry, the same setting showSigns used for
    // the signs on display.
    entry->newYear = shell_.settings().newYear;
    HistoryStore& store = shell_.history();
    const QString title = qs(kWindowTitle);
    Result<EditedHistory> edited = Error{};
    if (correcting_) {
        // A new issue moves the draw; the question says so.
        const QString to =
            entry->issue == *correcting_ ? QString() : QStringLiteral("第 %1 期 ").arg(ascii(entry->issue));
        const QString question = QStringLiteral("把第 %1 期 %2\n改为 %3%4\n\n是否更正？")
                                     .arg(ascii(*correcting_), correctingText_, to, qs(drawText(*entry)));
        // Any answer but 是 returns to the open dialog with the input intact.
        if (askQuestion(this, title, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        // The draw is looked up by the issue it had when the dialog opened, even if the user has
        // typed another.
        edited = store.correctDraw(*correcting_, *entry);
    } else {
        // Tried with Refuse first, so an issue that already exists comes back as an error and is
        // not overwritten; the same entry is sent with Correct only after 是.
        edited = store.addDraw(*entry, SameIssue::Refuse);
        // The issue is there with other numbers: replacing it is the user's
        // call, never the default.
        const SharedHistory& draws = store.draws();
        // The lookup tells an issue already present from other failures, which go straight to the
        // message below. The store may hold no draws, so the pointer is tested first.
        if (!edited && draws && IssueIndex(*draws).find(issueValue(entry->issue))) {
            const QString refused = qs(edited.error().message);
            const QString question = refused + QStringLiteral("\n\n是否改为新输入的号码？");
            if (askQuestion(this, title, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
                showMessage(refused, true);
                return;
            }
            edited = store.addDraw(*entry, SameIssue::Correct);
        }
    }
    // The store calls above all end here; after a failure the dialog stays open with what was
    // typed.
    if (!edited) {
        showMessage(qs(edited.error().message), true);
        return;
    }
    finish(qs(edited->message));
}

// saved goes out before accept, while the dialog is still open; accept then closes it, and a
// dialog from openDrawDialog is deleted with that.
void DrawDialog::finish(const QString& message)
{
    emit saved(message);
    accept();
}

// Returns at once while the dialog is still open, so say is called later and whatever it captures
// must last until then. The dialog deletes itself on closing; the caller must not keep or delete
// the pointer beyond that.
DrawDialog* openDrawDialog(AppShell& shell, QWidget* parent, const DrawRecord* correcting,
                           std::function<void(const QString&)> say)
{
    auto* dialog = new DrawDialog(shell, parent, correcting);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection owns say and ends with the dialog. An empty function is allowed, hence the
    // test.
    QObject::connect(dialog, &DrawDialog::saved, dialog, [say = std::move(say)](const QString& text) {
        if (say)
            say(text);
    });
    dialog->open();
    return dialog;
}

// Returns the text to show: an error, the store's message, or nothing when the user declined.
QString deleteDrawAfterQuestion(AppShell& shell, QWidget* parent, const DrawRecord& record)
{
    // Copied because the deletion changes the history that record may belong to.
    const std::string issue(record.issueCode());
    // Said before the question, not after a 是 it would refuse.
    auto draws = shell.history().loadOrEmpty();
    if (!draws)
        return qs(draws.error().message);
    if (auto deletable = checkDeletable(**draws, issue); !deletable)
        return qs(deletable.error().message);
    const QString question =
        QStringLiteral("是否从开奖记录中删除第 %1 期？\n%2").arg(ascii(issue), qs(drawText(record)));
    // The guard covers the question only and is released before the history changes.
    const auto answer = [&] {
        const ModalGuard modal(shell);
        return askQuestion(parent, qs(kWindowTitle), question, QMessageBox::Yes | QMessageBox::No);
    }();
    if (answer != QMessageBox::Yes)
        return {};
    // The deletion can still fail after the check above, so either outcome supplies the text.
    auto deleted = shell.history().deleteDraw(issue);
    return qs(deleted ? deleted->message : deleted.error().message);
}

} // namespace numpick::history
