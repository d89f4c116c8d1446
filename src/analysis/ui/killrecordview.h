#pragma once
// 杀码记录: the kills locked before their draws (the kill record store),
// each settled against the loaded draws. On top the table of methods, best
// first, with the best of them weighed against the best of as many random
// ones and which methods are locked for the next issue; below it the
// records of the method chosen in the table with their totals and chance
// figure. The view follows both stores, so a lock shows at once and a draw
// that arrives by a refresh, a restore, an import or by hand settles its
// record at once.
#include "analysis/killrecord.h"
#include "history/store.h"
#include "platform/result.h"
#include "platform/subscription.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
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

// One row per method, in the order of the core's table (settleMethods).
class MethodModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Method, Drawn, Hits, Rate, Baseline, Chance, Reading, Run, FirstLock, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(const MethodTable* table);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const MethodTable* table_ = nullptr;
};

class KillRecordView : public QWidget {
    Q_OBJECT
public:
    explicit KillRecordView(AppShell& shell, QWidget* parent = nullptr);

    // Has the store read the record file again; the view settles what it
    // holds against the loaded draws.
    void refresh();
    // A line above the tables: how the last lock went.
    void showMessage(const QString& text, bool failed);
    // The method whose records are shown below the table of methods.
    void selectMethod(const QString& method);
    QString selectedMethod() const { return selected_; }
    // The issue and day the 回测 part locks for (or why there is none): the
    // view lists which methods are locked for it and which not yet.
    void setLockTarget(Result<LockRequest> target);
    // "改名": the chosen method's records under the name typed beside it.
    void renameSelected();

signals:
    // "锁定其余方法": the methods not yet locked for the target issue, each
    // with the steps of its newest record.
    void lockRestRequested(const std::vector<std::u16string>& methods);

protected:
    // The record file is read at each showing: the command line may have
    // locked more since the view was last shown.
    void showEvent(QShowEvent* e) override;

private:
    void render();
    void renderRecords();
    void renderNextLocks(const std::vector<KillRecord>& records);

    AppShell& shell_;
    MethodTable methods_;
    QString selected_; // empty: the first row
    Result<LockRequest> target_{LockRequest{}};
    std::vector<std::u16string> missing_; // not yet locked for the target issue
    bool unreadable_ = false; // the message says the file could not be read
    QLabel* message_ = nullptr;
    MethodModel* methodModel_ = nullptr;
    QTableView* methodTable_ = nullptr;
    QLabel* bestOf_ = nullptr;
    QLabel* nextLocks_ = nullptr;
    QPushButton* lockRest_ = nullptr;
    QLabel* recordsTitle_ = nullptr;
    QLineEdit* newName_ = nullptr;
    QPushButton* rename_ = nullptr;
    KillRecordModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* totals_ = nullptr;
    history::HistorySubscription subscription_;
    Subscription recordsSubscription_;
};

} // namespace numpick::analysis
