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
#include <QLabel>
#include <QTableView>

namespace numpick::analysis {
namespace {

// What the record was locked with, for its tooltip: the steps as players
// name them and the day they were worked out for.
QString recordTip(const KillRecord& r)
{
    QStringList names;
    for (const std::u16string& step : r.steps)
        names << qs(stepName(step, r.year));
    return QStringLiteral("步骤：%1\n按开奖日期 %2-%3-%4 计算\n杀码：%5")
        .arg(names.isEmpty() ? QStringLiteral("没有步骤") : names.join(QStringLiteral("，")))
        .arg(r.drawDate.year, 4, 10, QLatin1Char('0'))
        .arg(r.drawDate.month, 2, 10, QLatin1Char('0'))
        .arg(r.drawDate.day, 2, 10, QLatin1Char('0'))
        .arg(r.struck.empty() ? QStringLiteral("无") : qs(r.struck.text()));
}

QString totalsText(const KillRecordSummary& s)
{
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
    static const char16_t* kHeaders[] = {u"期数", u"锁定时间", u"杀码数", u"杀码", u"特码", u"结果"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeaders[section]) : QVariant();
}

KillRecordView::KillRecordView(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G杀码记录"));
    setAutoFillBackground(true);

    auto* title =
        placed<QLabel>(this, QStringLiteral("杀码记录：开奖前锁定的杀码，开奖后的对错"), {}, QRect(0, 0, 622, 22));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    message_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码记录消息"), QRect(0, 22, 622, 38));
    message_->setWordWrap(true);

    model_ = new KillRecordModel(this);
    table_ = placed<QTableView>(this, QStringLiteral("G表格_杀码记录"), QRect(0, 64, 622, 440));
    showReadOnly(table_, model_);
    setColumnWidths(table_, {72, 140, 52, 0, 44, 44}, KillRecordModel::Struck);

    totals_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_杀码记录合计"), QRect(0, 508, 622, 40));
    totals_->setWordWrap(true);
    auto* note = placed<QLabel>(this,
                                QStringLiteral("每期的杀码在开奖前锁定，开奖后只按锁定的号码判对错，不再重算；"
                                               "机会只看这些锁定过的期数。"),
                                QStringLiteral("G标签_杀码记录说明"), QRect(0, 552, 622, 34));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(96,96,96);"));

    // Whatever brought the draw (a refresh, a restore, an import, one typed
    // in), its record is settled the moment the store has it.
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { render(); });
    recordsSubscription_ = shell_.killRecords().subscribe([this](const KillRecordChange&) { render(); });
}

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
    if (const SharedKillRecords& records = store.records(); !records) {
        summary_ = KillRecordSummary();
        showMessage(qs(store.problem()), true);
        unreadable_ = true;
    } else {
        if (unreadable_)
            showMessage(QString(), false);
        summary_ = settleKillRecords(*records, history::drawsOrEmpty(shell_.history().draws()));
        if (records->empty() && message_->text().isEmpty()) {
            message_->setStyleSheet(QString());
            message_->setText(QStringLiteral("还没有锁定的杀码：在左边排好步骤，开奖前按“锁定下一期”。"));
        }
    }
    model_->setRows(summary_.rows);
    totals_->setText(totalsText(summary_));
    table_->scrollToBottom();
}

void KillRecordView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    refresh();
}

void KillRecordView::showMessage(const QString& text, bool failed)
{
    unreadable_ = false;
    message_->setStyleSheet(failed ? QStringLiteral("color: red;") : QStringLiteral("color: rgb(0,128,0);"));
    message_->setText(text);
}

} // namespace numpick::analysis
