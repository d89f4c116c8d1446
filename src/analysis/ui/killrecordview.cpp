/*
 * Shows how the locked records of each method turned out. render() settles the records of the
 * shell's store against the draws of its history into methods_, and both tables and the texts
 * about results are drawn from that. It runs on a change of either store and does nothing until
 * the record store is loaded, which refresh() asks for when the view is shown. The chosen method
 * is kept by name in selected_. The issue to lock next comes in through setLockTarget; the view
 * locks nothing itself but emits lockRestRequested with the methods still missing.
 */
#include "analysis/ui/killrecordview.h"

#include "analysis/killrecordstore.h"
#include "analysis/ui/parts.h"
#include "catalogue/catalogue.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace numpick::analysis {
namespace {

// What the record was locked with, for its tooltip: the steps as players
// name them and the day they were worked out for.
QString stepNames(const KillRecord& r)
{
    QStringList names;
    // The steps are named for the record's own year, not the present one.
    for (const std::u16string& step : r.steps)
        names << qs(stepName(step, r.year));
    return names.isEmpty() ? QStringLiteral("没有步骤") : names.join(QStringLiteral("，"));
}

QString recordTip(const KillRecord& r)
{
    return QStringLiteral("步骤：%1\n按开奖日期 %2-%3-%4 计算\n杀码：%5")
        .arg(stepNames(r))
        .arg(r.drawDate.year, 4, 10, QLatin1Char('0'))
        .arg(r.drawDate.month, 2, 10, QLatin1Char('0'))
        .arg(r.drawDate.day, 2, 10, QLatin1Char('0'))
        .arg(r.struck.empty() ? QStringLiteral("无") : qs(r.struck.text()));
}

QString joined(const std::vector<std::u16string>& names)
{
    QStringList out;
    for (const std::u16string& name : names)
        out << qs(name);
    return out.join(QStringLiteral("、"));
}

QString dateText(const DateTime& t)
{
    // Relies on formatTimestamp starting with a date of ten characters.
    return qs(formatTimestamp(t)).left(10);
}

QString totalsText(const KillRecordSummary& s)
{
    // Without a settled draw there is no rate to show, so the dashes are written directly and
    // rate() is not asked.
    if (s.drawn == 0)
        return QStringLiteral("已开奖 0 期，正确 0，正确率 -，基准 -\n机会 -");
    return QStringLiteral("已开奖 %1 期，正确 %2，正确率 %3，基准 %4\n%5")
        .arg(s.drawn)
        .arg(s.hits)
        .arg(qs(percentText(s.rate())), qs(percentText(s.baseline)), qs(chanceSummary(s.chance)));
}

} // namespace

void KillRecordModel::setRows(std::vector<SettledRecord> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int KillRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int KillRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KillRecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SettledRecord& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(index.column() == Struck ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::ForegroundRole:
        // An open record keeps the default colour; hit has a meaning only once the issue is drawn.
        if (index.column() == Outcome && row.drawn)
            return outcomeColour(row.hit);
        return {};
    case Qt::ToolTipRole:
        return recordTip(row.record);
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case Issue:
        return qs(issueText(row.record.issueCode));
    case LockedAt:
        return qs(formatTimestamp(row.record.lockedAt));
    case StruckCount:
        return int(row.record.struck.size());
    case Struck:
        return qs(row.record.struck.text());
    case Special:
        return row.drawn ? qs(numberText(row.special)) : QStringLiteral("-");
    default:
        return !row.drawn ? QStringLiteral("-") : row.hit ? QStringLiteral("对") : QStringLiteral("错");
    }
}

QVariant KillRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The texts stand in the order of the columns, so a new column needs one here too; the check
    // on section keeps the array from being read past its end.
    static const char16_t* kHeaders[] = {u"期数", u"锁定时间", u"杀码数", u"杀码", u"特码", u"结果"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeaders[section]) : QVariant();
}

void MethodModel::setTable(const MethodTable* table)
{
    beginResetModel();
    // The table is kept as a pointer, not copied. KillRecordView passes its own methods_, and
    // after changing it has to call this again so that the views drop their old rows.
    table_ = table;
    endResetModel();
}

int MethodModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : int(table_->rows.size());
}

int MethodModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MethodModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MethodRow& row = table_->rows[size_t(index.row())];
    const KillRecordSummary& s = row.summary;
    const bool drawn = s.drawn > 0;
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(index.column() == Method ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Two cases get a colour: value below 0.05 takes the colour of a hit, and otherwise lower
        // below 0.05 that of a miss. With value 0.97 and lower 0.02 it is the miss colour, with
        // 0.40 and 0.30 none.
        if (index.column() == Reading && drawn && (s.chance.value < 0.05 || s.chance.lower < 0.05))
            return outcomeColour(s.chance.value < 0.05);
        if (index.column() == Run && row.currentRun > 0)
            return outcomeColour(row.currentHit);
        return {};
    case Qt::ToolTipRole:
        // What "锁定其余方法" would lock it with.
        if (s.rows.empty())
            return {};
        return QStringLiteral("%1：最近一次锁定（第 %2 期）的步骤是 %3")
            .arg(qs(row.method), qs(issueText(s.rows.back().record.issueCode)), stepNames(s.rows.back().record));
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case Method:
        return qs(row.method);
    case Drawn:
        return s.drawn;
    case Hits:
        return s.hits;
    case Rate:
        return drawn ? qs(percentText(s.rate())) : QStringLiteral("-");
    case Baseline:
        return drawn ? qs(percentText(s.baseline)) : QStringLiteral("-");
    case Chance:
        return drawn ? qs(chanceText(s.chance)) : QStringLiteral("-");
    case Reading:
        return drawn ? qs(chanceReading(s.chance)) : QStringLiteral("-");
    case Run:
        return row.currentRun > 0 ? qs(runText(row.currentRun, row.currentHit)) : QStringLiteral("-");
    default:
        return dateText(row.firstLock);
    }
}

QVariant MethodModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t* kHeaders[] = {u"方法", u"已开奖", u"正确", u"正确率",  u"基准",
                                         u"机会", u"结论",   u"当前", u"首次锁定"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeaders[section]) : QVariant();
}

KillRecordView::KillRecordView(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G杀码记录"));
    setAutoFillBackground(true);

    auto* title = placed<QLabel>(this, QStringLiteral("杀码记录：每种方法开奖前锁定的杀码，开奖后的对错"), {},
                                 QRect(0, 0, 622, 22));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    message_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码记录消息"), QRect(0, 22, 622, 36));
    message_->setWordWrap(true);

    // The methods, best first.
    methodModel_ = new MethodModel(this);
    methodTable_ = placed<QTableView>(this, QStringLiteral("G表格_杀码方法"), QRect(0, 60, 622, 134));
    showReadOnly(methodTable_, methodModel_);
    methodTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The eight given widths come to 534 of the table's 622 pixels, which leaves less than 90 for
    // the method names.
    setColumnWidths(methodTable_, {0, 46, 36, 60, 60, 52, 152, 50, 78}, MethodModel::Method);
    bestOf_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码方法校正"), QRect(0, 198, 622, 40));
    bestOf_->setWordWrap(true);
    nextLocks_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码下一期"), QRect(0, 242, 470, 34));
    nextLocks_->setWordWrap(true);
    lockRest_ = placed<QPushButton>(this, QStringLiteral("锁定其余方法"), QStringLiteral("G按钮_锁定其余方法"),
                                    QRect{476, 245, 146, 28});
    lockRest_->setToolTip(QStringLiteral("还没锁定这一期的方法，按各自最近一次锁定的步骤一起锁定"));

    // The records of the chosen method.
    recordsTitle_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码记录方法"), QRect(0, 282, 300, 26));
    newName_ = placed<QLineEdit>(this, QStringLiteral("G编辑框_方法新名"), QRect(306, 282, 200, 26));
    newName_->setPlaceholderText(QStringLiteral("新的方法名"));
    rename_ =
        placed<QPushButton>(this, QStringLiteral("改名"), QStringLiteral("G按钮_方法改名"), QRect{512, 281, 110, 28});
    rename_->setToolTip(QStringLiteral("给这种方法换个名字；锁定的号码和时间都不变"));
    model_ = new KillRecordModel(this);
    table_ = placed<QTableView>(this, QStringLiteral("G表格_杀码记录"), QRect(0, 312, 622, 194));
    showReadOnly(table_, model_);
    setColumnWidths(table_, {72, 140, 52, 0, 44, 44}, KillRecordModel::Struck);

    totals_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码记录合计"), QRect(0, 510, 622, 40));
    totals_->setWordWrap(true);
    auto* note = placed<QLabel>(
        this,
        QStringLiteral("每期的杀码在开奖前锁定，开奖后只按锁定的号码判对错，不再重算；"
                       "机会只看这些锁定过的期数，试过几种方法，最好的一种就要和几种随机杀码里最好的比。"),
        QStringLiteral("G标签_杀码记录说明"), QRect(0, 552, 622, 34));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(96,96,96);"));

    // This follows showReadOnly because a view gets a new selection model along with its model.
    // The comparison with selected_ ends the circle: renderRecords sets the current row, which
    // calls this again, and by then the method is already the selected one.
    connect(methodTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || size_t(current.row()) >= methods_.rows.size())
                    return;
                const QString method = qs(methods_.rows[size_t(current.row())].method);
                if (method != selected_)
                    selectMethod(method);
            });
    // missing_ is read at the click, so the request carries the list the last renderNextLocks
    // left.
    connect(lockRest_, &QPushButton::clicked, this, [this] { emit lockRestRequested(missing_); });
    connect(rename_, &QPushButton::clicked, this, &KillRecordView::renameSelected);
    connect(newName_, &QLineEdit::returnPressed, this, &KillRecordView::renameSelected);

    // Whatever brought the draw (a refresh, a restore, an import, one typed
    // in), its record is settled the moment the store has it.
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { render(); });
    recordsSubscription_ = shell_.killRecords().subscribe([this](const KillRecordChange&) { render(); });
}

// Nothing is drawn here: the store is expected to tell its subscribers, and that leads to
// render(). The result can be dropped because render() shows the store's problem() when there are
// no records.
void KillRecordView::refresh()
{
    (void)shell_.killRecords().reload();
}

void KillRecordView::render()
{
    // The file is read the first time the view shows.
    const KillRecordStore& store = shell_.killRecords();
    if (!store.isLoaded())
        return;
    static const std::vector<KillRecord> kNone;
    const SharedKillRecords& records = store.records();
    // A null pointer is the failed read, which differs from a list that is merely empty.
    if (!records) {
        methods_ = MethodTable();
        // unreadable_ is set after showMessage, which clears it. The flag marks the message as
        // this function's own, so a later good read wipes that message but leaves one about a
        // rename standing.
        showMessage(qs(store.problem()), true);
        unreadable_ = true;
    } else {
        if (unreadable_)
            showMessage(QString(), false);
        methods_ = settleMethods(*records, history::drawsOrEmpty(shell_.history().draws()));
        // The hint only fills an empty line, so it does not replace a message still standing
        // there.
        if (records->empty() && message_->text().isEmpty()) {
            message_->setStyleSheet(QString());
            message_->setText(QStringLiteral("还没有锁定的杀码：在左边排好步骤，写上方法名，开奖前按“锁定下一期”。"));
        }
    }
    // Has to follow each new methods_, and come before renderRecords, which looks up rows of this
    // model.
    methodModel_->setTable(&methods_);
    if (methods_.counted > 0) {
        // Relies on settleMethods putting the best method first; counted above 0 means there is a
        // row to take.
        const MethodRow& best = methods_.rows.front();
        bestOf_->setText(QStringLiteral("最好的方法：%1，%2\n%3")
                             .arg(qs(best.method), qs(chanceSummary(best.summary.chance)),
                                  qs(bestOfSummary(methods_.counted, methods_.corrected))));
    } else {
        bestOf_->setText(methods_.rows.empty() ? QString()
                                               : QStringLiteral("还没有开奖的锁定记录：开奖以后，这里比较各种方法。"));
    }
    renderNextLocks(records ? *records : kNone);
    renderRecords();
}

void KillRecordView::renderRecords()
{
    // The method chosen before, while it has records; else the best.
    auto shown = std::find_if(methods_.rows.begin(), methods_.rows.end(),
                              [&](const MethodRow& r) { return qs(r.method) == selected_; });
    if (shown == methods_.rows.end())
        shown = methods_.rows.begin();
    const bool any = shown != methods_.rows.end();
    if (any) {
        // Chosen now, so that the table's own choice below finds it chosen.
        selected_ = qs(shown->method);
        const int row = int(shown - methods_.rows.begin());
        // A reset of the model loses the current row, so it is set again here, but left alone when
        // it is already right.
        if (methodTable_->currentIndex().row() != row)
            methodTable_->selectionModel()->setCurrentIndex(
                methodModel_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    const KillRecordSummary summary = any ? shown->summary : KillRecordSummary();
    recordsTitle_->setText(any ? QStringLiteral("方法“%1”的记录：").arg(qs(shown->method)) : QStringLiteral("记录："));
    newName_->setEnabled(any);
    rename_->setEnabled(any);
    model_->setRows(summary.rows);
    totals_->setText(totalsText(summary));
    table_->scrollToBottom();
}

void KillRecordView::renderNextLocks(const std::vector<KillRecord>& records)
{
    // Emptied first, so that on every path without a result (a bad target, no records, a failed
    // nextLocks) the button ends up disabled. With A locked out of A, B and C, missing_ becomes B
    // and C, the text names both groups and the button is enabled.
    missing_.clear();
    QString text;
    if (!target_) {
        text = qs(target_.error().message);
    } else if (!records.empty()) {
        auto next =
            nextLocks(records, history::drawsOrEmpty(shell_.history().draws()), target_->issueCode, target_->drawDate);
        if (!next) {
            text = qs(next.error().message);
        } else {
            const QString issue = qs(issueText(next->issueCode));
            missing_ = next->missing;
            if (next->missing.empty())
                text = QStringLiteral("第 %1 期：%2 种方法都已锁定。").arg(issue).arg(next->locked.size());
            else if (next->locked.empty())
                text = QStringLiteral("第 %1 期：还没锁定 %2。").arg(issue, joined(next->missing));
            else
                text = QStringLiteral("第 %1 期：已锁定 %2；还没锁定 %3。")
                           .arg(issue, joined(next->locked), joined(next->missing));
        }
    }
    nextLocks_->setText(text);
    lockRest_->setEnabled(!missing_.empty());
}

void KillRecordView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Reloaded at every showing, not only the first.
    refresh();
}

void KillRecordView::showMessage(const QString& text, bool failed)
{
    unreadable_ = false;
    message_->setStyleSheet(failed ? QStringLiteral("color: red;") : QStringLiteral("color: rgb(0,128,0);"));
    message_->setText(text);
}

void KillRecordView::selectMethod(const QString& method)
{
    // A name that is not in the table is not kept: renderRecords falls back to the best method and
    // stores that one's name, unless there are no methods at all.
    selected_ = method;
    renderRecords();
}

void KillRecordView::setLockTarget(Result<LockRequest> target)
{
    // Kept even while the store is not loaded; render() then uses it later. Only the line about
    // the next issue and its button depend on the target, so the tables are left alone.
    target_ = std::move(target);
    static const std::vector<KillRecord> kNone;
    const KillRecordStore& store = shell_.killRecords();
    if (store.isLoaded())
        renderNextLocks(store.records() ? *store.records() : kNone);
}

void KillRecordView::renameSelected()
{
    if (methods_.rows.empty())
        return;
    // A copy is taken because selected_ may change before the message is put together. Without a
    // choice the best method is meant.
    const QString from = selected_.isEmpty() ? qs(methods_.rows.front().method) : selected_;
    auto renamed = shell_.killRecords().rename(u16(from), u16(newName_->text()));
    if (!renamed)
        return showMessage(qs(renamed.error().message), true);
    // The name is brought into the form methodName gives, since that is what the table is searched
    // for. If a notice from the store already ran render(), the old name was not found and the
    // choice fell to the best method; selectMethod moves it to the renamed one. The field is
    // cleared only after its text has been read for the last time.
    auto name = methodName(u16(newName_->text()));
    if (*renamed > 0 && name) {
        selectMethod(qs(*name));
        newName_->clear();
        showMessage(
            QStringLiteral("方法“%1”已改名为“%2”（%3 条记录），锁定的号码不变。").arg(from, qs(*name)).arg(*renamed),
            false);
    }
}

} // namespace numpick::analysis
