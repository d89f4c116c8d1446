/*
 * Reads a pasted betting slip into bets and previews them before the player accepts. The
 * constructor takes the newest drawn issue and the next one from the history store; a change in
 * either input starts a timer, and preview() then reads the whole slip again. preview() alone sets
 * bets_, the table, the error and total labels and the OK button, so they agree with one another.
 * accept() runs it once more and closes only if the slip is readable.
 */
#include "bets/ui/slipdialog.h"

#include "bets/entry.h"
#include "bets/slip.h"
#include "bets/ui/betsmodels.h"
#include "history/drawentry.h"
#include "money/money.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace numpick::bets {
namespace {

// A slip of a few lines reads at once; a long paste waits for the typing
// to pause.
constexpr int kTypingPause = 150;
// The lines that do not read are named up to this many.
constexpr size_t kNamedErrors = 8;

} // namespace

SlipDialog::SlipDialog(AppShell& shell, QWidget* parent) : QDialog(parent), shell_(shell)
{
    setObjectName(QStringLiteral("SlipDialog"));
    setWindowTitle(QStringLiteral("粘贴投注单"));
    resize(640, 560);

    // The issue a line without one goes on: the next one of the loaded
    // draws, whose newest a three-digit issue follows.
    history::HistoryStore& store = shell.history();
    (void)store.loadOrEmpty();
    // Without draws both stay empty: the issue box starts blank and short issues have no newest
    // draw to follow.
    std::optional<std::u16string> next;
    if (store.draws()) {
        // An issue of 0 or less is not kept as the newest drawn.
        if (const auto newest = history::newestIssue(*store.draws()); newest && *newest > 0)
            newestDrawn_ = newest;
        next = nextBetIssue(*store.draws(), appClock().now().year);
    }

    auto* help = new QLabel(QStringLiteral("把聊天里的投注单贴在下面，一行一注，如：鼠羊各20　08.20.32各10　鸡猪各数5　"
                                           "特码 红单 100　二全中 08拖18.28.13 5　6不中 02.04.06.08.10.12 10。"
                                           "每行可以先写期数（2019016 或 016）；括号里的备注不算。"),
                            this);
    help->setWordWrap(true);
    issue_ = new QLineEdit(next ? qs(*next) : QString(), this);
    issue_->setObjectName(QStringLiteral("G编辑框_投注单期数"));
    issue_->setPlaceholderText(QStringLiteral("7 位数字，如 2019016，或 3 位，如 016"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("没写期数的行投在："), issue_);

    slip_ = new QPlainTextEdit(this);
    slip_->setObjectName(QStringLiteral("G编辑框_投注单"));
    slip_->setPlaceholderText(QStringLiteral("鼠羊各20"));

    model_ = new TextRowsModel(
        {QStringLiteral("行"), QStringLiteral("投注"), QStringLiteral("注数"), QStringLiteral("金额")}, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("G表格_投注单预览"));
    showReadOnly(table_, model_);
    setColumnWidths(table_, {44, 0, 60, 90}, 1);

    errors_ = new QLabel(this);
    errors_->setObjectName(QStringLiteral("G标签_投注单读不懂"));
    errors_->setWordWrap(true);
    errors_->setStyleSheet(QStringLiteral("color:#c00000;"));
    errors_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("G标签_投注单合计"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("确定"));
    ok_->setObjectName(QStringLiteral("G按钮_投注单确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("G按钮_投注单取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SlipDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SlipDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(form);
    // The slip and the preview share the spare height 2 to 3; the labels and buttons get only what
    // they need.
    layout->addWidget(slip_, 2);
    layout->addWidget(table_, 3);
    layout->addWidget(errors_);
    layout->addWidget(totals_);
    layout->addWidget(buttons);

    typing_ = new QTimer(this);
    typing_->setSingleShot(true);
    typing_->setInterval(kTypingPause);
    connect(typing_, &QTimer::timeout, this, &SlipDialog::preview);
    // Starting a running timer sets it back to the full pause. Changes at 0, 100 and 180 ms
    // therefore give one preview, at 330 ms. qOverload<>() picks the start without an argument,
    // which keeps the interval set above.
    connect(slip_, &QPlainTextEdit::textChanged, typing_, qOverload<>(&QTimer::start));
    connect(issue_, &QLineEdit::textChanged, typing_, qOverload<>(&QTimer::start));
    // Called directly once all widgets and the model exist, since it writes to them: the totals
    // have a text and OK its right state before anything is typed.
    preview();
    slip_->setFocus();
}

void SlipDialog::preview()
{
    // A direct call, as from accept(), makes the pending one needless.
    typing_->stop();
    SlipContext context;
    context.newestDrawn = newestDrawn_;
    context.catalogue = &shell_.catalogue();
    QStringList problems;
    // An empty box is no error here: context.issue stays unset, and it is for readSlip to judge
    // the lines that name no issue.
    if (const QString issue = issue_->text().trimmed(); !issue.isEmpty()) {
        auto read = readIssue(u16(issue), newestDrawn_);
        if (read)
            context.issue = *read;
        else
            problems << qs(read.error().message);
    }
    // readSlip is handed CR LF text, while toPlainText separates lines with a bare LF.
    const Slip slip = readSlip(crlfText(slip_->toPlainText()), context);
    bets_ = slip.bets;

    std::vector<TextRow> rows;
    rows.reserve(bets_.size());
    // slip.lines runs parallel to the bets: entry i is the line that bet i came from. The bets
    // that did read are listed even when other lines failed.
    for (size_t i = 0; i < bets_.size(); ++i)
        rows.push_back({{QString::number(slip.lines[i])},
                        {qs(betText(bets_[i]))},
                        {QString::number(unitCount(bets_[i]))},
                        {qs(moneyText(betAmountCents(bets_[i])))}});
    model_->setRows(std::move(rows));

    // The pasted text and its error go in with one arg call. Filled one after the other, a "%3" in
    // what the player pasted would be taken for the place of the error.
    for (size_t i = 0; i < slip.errors.size() && i < kNamedErrors; ++i)
        problems << QStringLiteral("第 %1 行“%2”：%3")
                        .arg(slip.errors[i].line)
                        .arg(qs(slip.errors[i].text).trimmed(), qs(slip.errors[i].error));
    // Counts all errors, not just those left out: with 10 bad lines, 8 are named and this says 10.
    // With the sentence below and an unreadable issue the label reaches 11 lines at most.
    if (slip.errors.size() > kNamedErrors)
        problems << QStringLiteral("…… 共 %1 行读不懂").arg(slip.errors.size());
    if (!slip.errors.empty())
        problems << QStringLiteral("每一行都读懂了才能加入：请改正或删除读不懂的行。");
    errors_->setText(problems.join(QLatin1Char('\n')));
    errors_->setVisible(!problems.isEmpty());

    // If the totals are too large, a sentence stands in for the figures, and OK is held back as
    // well.
    const SlipTotals totals = slipTotals(bets_);
    totals_->setText(totals.tooLarge ? qs(kTotalsTooLarge)
                                     : QStringLiteral("共 %1 条投注，%2 注，金额 %3")
                                           .arg(bets_.size())
                                           .arg(totals.units)
                                           .arg(qs(moneyText(totals.cents))));
    // One unreadable line holds back the whole slip, so no part of a paste is taken silently. An
    // unreadable issue box is not tested here: its reason is shown, but only slip.errors, the
    // totals and an empty slip count.
    readable_ = !bets_.empty() && slip.errors.empty() && !totals.tooLarge;
    ok_->setEnabled(readable_);
}

// OK may still be enabled by an earlier preview when the player types and confirms within the 150
// ms pause. Reading again makes bets_ match the text on screen; if that no longer reads, the
// dialog stays open with the labels brought up to date.
void SlipDialog::accept()
{
    // What was typed last, whether or not the pause came.
    preview();
    if (readable_)
        QDialog::accept();
}

} // namespace numpick::bets
