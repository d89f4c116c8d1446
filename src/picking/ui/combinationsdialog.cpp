/*
 * Lets the user choose a combination size and filters, shows the resulting count live, and sends
 * the combinations to the memo, a text file or the bets. Each change of a control runs recount(),
 * which rebuilds the request, checks it and stores the count that the outputs then test or scale
 * by. The memo and bets paths finish within their handlers and close the dialog, while writeFile()
 * works in the background with the other controls disabled until its completion handler runs.
 */
#include "picking/ui/combinationsdialog.h"

#include "bets/entry.h"
#include "picking/ui/betdialog.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/qtext.h"
#include "widgets/savename.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace numpick {
namespace {

// An empty result means the filter is off, whatever its two spin boxes hold. The two ends are
// passed on as entered, without swapping them when the first is larger.
std::optional<ValueRange> rangeOf(const QCheckBox* on, const QSpinBox* from, const QSpinBox* to)
{
    if (!on->isChecked())
        return std::nullopt;
    return ValueRange{from->value(), to->value()};
}

} // namespace

// All controls are created and wired here, then one explicit recount() at the end gives the first
// count, since setting the start values does not trigger it.
CombinationsDialog::CombinationsDialog(AppShell& shell, NumberSet numbers, QWidget* parent)
    : QDialog(parent),
      shell_(shell),
      modal_(shell),
      numbers_(numbers)
{
    setObjectName(QStringLiteral("CombinationsDialog"));
    setWindowTitle(QStringLiteral("复式组合"));

    auto* from = new QLabel(QStringLiteral("剩余号码（%1码）：%2").arg(numbers.size()).arg(qs(numbers.text())), this);
    from->setObjectName(QStringLiteral("CombinationNumbers"));
    from->setWordWrap(true);
    from->setMinimumWidth(420);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("每注号码数："), this), 0, 0);
    size_ = spin(QStringLiteral("CombinationSize"), kMinCombinationSize, kMaxCombinationSize, 3);
    grid->addWidget(size_, 0, 1);
    // Builds one filter row: a tick box, a lower and an upper spin box. The pointers are taken by
    // reference so that the members themselves are filled. Both spin boxes run from 0 to hi; lo0
    // and hi0 are only the values they start with. The name "Sum" yields the object names
    // SumFilter, SumFrom and SumTo.
    auto addRange = [&](int row, const QString& caption, const QString& name, int hi, int lo0, int hi0, QCheckBox*& on,
                        QSpinBox*& a, QSpinBox*& b) {
        on = new QCheckBox(caption, this);
        on->setObjectName(name + QStringLiteral("Filter"));
        a = spin(name + QStringLiteral("From"), 0, hi, lo0);
        b = spin(name + QStringLiteral("To"), 0, hi, hi0);
        grid->addWidget(on, row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("至"), this), row, 2);
        grid->addWidget(b, row, 3);
    };
    // The start values 60 and 150 have no effect until the box is ticked, because rangeOf()
    // ignores the row before that.
    addRange(1, QStringLiteral("和值"), QStringLiteral("Sum"), kLargestCombinationSum, 60, 150, sumOn_, sumFrom_,
             sumTo_);
    addRange(2, QStringLiteral("单数个数"), QStringLiteral("Odd"), kMaxCombinationSize, 1, 2, oddOn_, oddFrom_, oddTo_);
    addRange(3, QStringLiteral("大数个数（25-49）"), QStringLiteral("Big"), kMaxCombinationSize, 1, 2, bigOn_, bigFrom_,
             bigTo_);
    // This filter has just an upper bound, so it gets a single spin box and does not go through
    // addRange.
    runOn_ = new QCheckBox(QStringLiteral("最长连号不超过"), this);
    runOn_->setObjectName(QStringLiteral("RunFilter"));
    maxRun_ = spin(QStringLiteral("MaxRun"), 1, kMaxCombinationSize, 2);
    grid->addWidget(runOn_, 4, 0);
    grid->addWidget(maxRun_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("个（05 06 07 为3个）"), this), 4, 2, 1, 2);

    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("CombinationCount"));
    QFont bold = countLabel_->font();
    bold.setBold(true);
    countLabel_->setFont(bold);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("CombinationsMessage"));
    message_->setWordWrap(true);
    writer_ = new BackgroundWork(this);
    // Scales the number done to the bar's 0..1000: 50000 of 200000 gives 0.25 and so 250. Working
    // in double avoids overflowing the integer product, and the lower bound of 1 avoids dividing
    // by zero. progress_ is created just below, which is early enough because the handler runs
    // only once a write has started.
    connect(writer_, &BackgroundWork::progressed, this, [this](std::uint64_t done) {
        progress_->setValue(int(double(done) / double(std::max<std::uint64_t>(count_, 1)) * 1000));
    });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("CombinationsProgress"));
    progress_->hide();

    toMemo_ = new QPushButton(QStringLiteral("输出到备忘录"), this);
    toMemo_->setObjectName(QStringLiteral("CombinationsToMemo"));
    toFile_ = new QPushButton(QStringLiteral("保存到文本文件…"), this);
    toFile_->setObjectName(QStringLiteral("CombinationsToFile"));
    toBets_ = new QPushButton(QStringLiteral("加入投注…"), this);
    toBets_->setObjectName(QStringLiteral("CombinationsToBets"));
    toBets_->setToolTip(QStringLiteral("每个组合一注，玩法按每注号码数：二全中、三中二、官方六码……"));
    cancel_ = new QPushButton(QStringLiteral("取消保存"), this);
    cancel_->setObjectName(QStringLiteral("CombinationsCancel"));
    cancel_->hide();
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    close_->setObjectName(QStringLiteral("CombinationsClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toMemo_);
    buttons->addWidget(toFile_);
    buttons->addWidget(toBets_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(from);
    layout->addLayout(grid);
    layout->addWidget(countLabel_);
    layout->addWidget(progress_);
    layout->addWidget(message_);
    layout->addLayout(buttons);

    // The spin boxes are not in this list because spin() connects each of them itself.
    for (QCheckBox* box : {sumOn_, oddOn_, bigOn_, runOn_})
        connect(box, &QCheckBox::toggled, this, &CombinationsDialog::recount);
    connect(toMemo_, &QPushButton::clicked, this, &CombinationsDialog::sendToMemo);
    connect(toFile_, &QPushButton::clicked, this, &CombinationsDialog::chooseFile);
    connect(toBets_, &QPushButton::clicked, this, &CombinationsDialog::addToBets);
    // Cancelling only tells the worker; the dialog leaves its busy state in the completion handler
    // of writeFile().
    connect(cancel_, &QPushButton::clicked, writer_, &BackgroundWork::cancel);
    // reject() is virtual, so this click reaches the override below.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    recount();
}

// The signal is connected after setValue(), so giving the box its start value does not run
// recount() while the dialog is still half built.
QSpinBox* CombinationsDialog::spin(const QString& name, int lo, int hi, int value)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(lo, hi);
    box->setValue(value);
    connect(box, &QSpinBox::valueChanged, this, &CombinationsDialog::recount);
    return box;
}

// Read afresh from the controls on each call. The count, the memo text, the bets and the file all
// start from this one method, so they agree on what the filters mean. A filter that is not ticked
// stays unset in the request.
CombinationRequest CombinationsDialog::request() const
{
    CombinationRequest r;
    r.numbers = numbers_;
    r.size = size_->value();
    r.filter.sum = rangeOf(sumOn_, sumFrom_, sumTo_);
    r.filter.odd = rangeOf(oddOn_, oddFrom_, oddTo_);
    r.filter.big = rangeOf(bigOn_, bigFrom_, bigTo_);
    if (runOn_->isChecked())
        r.filter.maxRun = maxRun_->value();
    return r;
}

void CombinationsDialog::recount()
{
    // Built before every spin box exists.
    if (!maxRun_ || !countLabel_)
        return;
    const CombinationRequest r = request();
    // A request that fails the check is never counted. Setting count_ to 0 makes sendToMemo() and
    // addToBets() refuse as well, instead of working with the count of an earlier valid request.
    if (auto checked = checkCombinationRequest(r); !checked) {
        count_ = 0;
        countLabel_->setText(QStringLiteral("共0注"));
        showMessage(qs(checked.error().message), true);
        return;
    }
    count_ = countCombinations(r);
    countLabel_->setText(qs(combinationTotalLine(count_)));
    // Clears the message of an earlier refusal or finished save, since it no longer matches the
    // controls.
    showMessage({}, false);
}

void CombinationsDialog::showMessage(const QString& text, bool error)
{
    message_->setStyleSheet(error ? QStringLiteral("color:#c00000;") : QString());
    message_->setText(text);
}

QString CombinationsDialog::message() const
{
    return message_->text();
}

void CombinationsDialog::sendToMemo()
{
    if (count_ == 0) {
        showMessage(QStringLiteral("没有符合条件的组合。"), true);
        return;
    }
    // A count equal to the limit still goes out. The test comes before combinationsText() so that
    // an oversized text is never built in memory.
    if (count_ > kMemoCombinationLimit) {
        showMessage(QStringLiteral("共%1注，超过%2注，不能输出到备忘录，请保存到文本文件。")
                        .arg(count_)
                        .arg(kMemoCombinationLimit),
                    true);
        return;
    }
    emit handOff(HandOff::AppendToMemo, qs(kCrLf) + qs(combinationsText(request())));
    accept();
}

void CombinationsDialog::addToBets()
{
    if (count_ == 0) {
        showMessage(QStringLiteral("没有符合条件的组合。"), true);
        return;
    }
    // Taken once and captured by value below, so the size and count shown in the bet dialog and
    // the bets themselves come from the same request.
    const CombinationRequest r = request();
    // The combination size decides which plays can be offered. A size without any is refused here,
    // before the user is asked for an issue and a stake.
    const std::vector<bets::Play> plays = bets::playsOfSize(r.size);
    if (plays.empty()) {
        showMessage(QStringLiteral("每注 %1 个号码的组合没有对应的玩法。").arg(r.size), true);
        return;
    }
    const QString what = QStringLiteral("每注 %1 个号码的组合，共%2注").arg(r.size).arg(count_);
    BetDialog dialog(
        shell_, what, plays,
        [r](std::u16string_view issue, bets::Play play, std::u16string_view stake) {
            return bets::combinationBets(issue, play, r, stake);
        },
        this);
    // The dialog's own guard already holds always-on-top off.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the bet dialog was accepted, so its bets have been made. Cancelling it
    // returns earlier and leaves this dialog open with its filters.
    emit handOff(HandOff::AddBets, qs(bets::betLinesText(dialog.bets())));
    accept();
}

void CombinationsDialog::chooseFile()
{
    // The dialog's own guard already holds always-on-top off.
    const QString start = qs(pathToU16(shell_.programDir().file(u"复式组合.txt")));
    // There are three outcomes: a path starts the write, a refusal is shown as an error, and when
    // both are empty nothing happens.
    const SaveName name = askSaveName(this, QStringLiteral("保存组合"), start, QStringLiteral("文本文件 (*.txt)"),
                                      QStringLiteral("txt"), QStringLiteral("保存"));
    if (!name.path.isEmpty())
        writeFile(name.path);
    else if (!name.refusal.isEmpty())
        showMessage(name.refusal, true);
}

void CombinationsDialog::reject()
{
    // Closing while a file is written cancels the file; the dialog stays
    // until the write has unwound.
    if (busy_) {
        // The end of the write does not close the dialog, so the user has to close it once more.
        // The close button is disabled meanwhile; Escape or the window's own close button lead
        // here.
        writer_->cancel();
        return;
    }
    QDialog::reject();
}

void CombinationsDialog::setBusy(bool busy)
{
    busy_ = busy;
    // findChildren() goes through the whole tree, so the labels and the spin boxes' inner editors
    // are covered too. Keeping size and filters disabled also keeps count_ steady, which the
    // progress handler divides by. The four exceptions are what the user needs during a write.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != progress_ && w != cancel_ && w != message_ && w != countLabel_)
            w->setEnabled(!busy);
    progress_->setVisible(busy);
    cancel_->setVisible(busy);
}

void CombinationsDialog::writeFile(const QString& path)
{
    // A second call during a write is dropped, so two writes never share the progress bar and the
    // busy flag.
    if (busy_)
        return;
    // The bar runs in thousandths so that any count fits it.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    setBusy(true);
    showMessage(QStringLiteral("正在保存，请稍候。。。"), false);
    // Shared between the worker and the completion handler, both of which can run after this
    // method has returned. It starts as an error, so a run that stores no result is not taken for
    // a successful save.
    auto written = std::make_shared<Result<std::uint64_t>>(Error{});
    // The request and the file path are prepared here, before the work starts, so the worker
    // itself reads no widget.
    writer_->start(
        [r = request(), file = pathFromU16(u16(path)), written](WorkProgress& progress) {
            *written = writeCombinationsFile(file, r, [&](std::uint64_t done) { return progress.report(done); });
        },
        [this, written, path] {
            // Comes first so that the controls return after a failure as well as after a success.
            setBusy(false);
            if (!*written) {
                showMessage(qs(written->error().message), true);
                return;
            }
            showMessage(QStringLiteral("已保存%1注到“%2”。").arg(**written).arg(QDir::toNativeSeparators(path)), false);
        });
}

} // namespace numpick
