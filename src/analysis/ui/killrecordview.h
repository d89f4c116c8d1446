#pragma once
// 杀码记录: the kills locked before their draws (the kill record store), each
// settled against the loaded draws, and the totals with their chance
// figure. The view follows both stores, so a lock shows at once and a draw
// that arrives by a refresh, a restore, an import or by hand settles its
// record at once.
#include "analysis/killrecord.h"
#include "history/store.h"
#include "platform/subscription.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QTableView;

namespace numpick {
class AppShell;
}

namespace numpick::analysis {

class KillRecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Issue, LockedAt, StruckCount, Struck, Special, Outcome, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<SettledRecord> rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<SettledRecord> rows_;
};

class KillRecordView : public QWidget {
    Q_OBJECT
public:
    explicit KillRecordView(AppShell& shell, QWidget* parent = nullptr);

    // Has the store read the record file again; the view settles what it
    // holds against the loaded draws.
    void refresh();
    // A line above the table: how the last lock went.
    void showMessage(const QString& text, bool failed);

protected:
    // The record file is read at each showing: the command line may have
    // locked more since the view was last shown.
    void showEvent(QShowEvent* e) override;

private:
    void render();

    AppShell& shell_;
    KillRecordSummary summary_;
    bool unreadable_ = false; // the message says the file could not be read
    QLabel* message_ = nullptr;
    KillRecordModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* totals_ = nullptr;
    history::HistorySubscription subscription_;
    Subscription recordsSubscription_;
};

} // namespace numpick::analysis
