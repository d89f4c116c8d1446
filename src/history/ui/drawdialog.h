#pragma once
// 录入开奖: one draw typed or pasted by the user and written through the
// history store, which every view of the draws follows; the same dialog
// corrects a draw of the grid. The special number's zodiac and element are
// shown as the line will store them before anything is written.
#include "history/drawrecord.h"
#include "widgets/appshell.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace numpick::history {

class DrawDialog : public QDialog {
    Q_OBJECT
public:
    // A new draw: the next issue and today's date. With a record, the
    // correction of that draw, its fields filled in.
    DrawDialog(AppShell& shell, QWidget* parent, const DrawRecord* correcting = nullptr);

    // The paste box changed. Whatever an earlier line filled goes back to
    // what the field showed before it (a field changed by hand since stays
    // as it is); then a readable result line fills the fields it has. A line
    // without a date keeps the box's date when it lies in the issue's year,
    // else takes today's only when today does, else leaves the date empty
    // and asks for it. A line that does not
    // read fills nothing and 保存 stays off, its reason shown, until the
    // line is mended or cleared.
    void fillFromPaste();
    // "保存": the entry's checks on exactly what the fields show, a question
    // where the store would replace a draw, then the store's edit. The
    // dialog closes once the store took it.
    void save();
    QString message() const;

signals:
    // What the store said of the draw written (or found already there).
    void saved(const QString& message);

private:
    // The fields a paste fills, in the order they are put back.
    enum Field { Number1, Special = Number1 + 6, Issue, Date, FieldCount };
    // A field a paste filled: what it showed before and what the paste put
    // there; the issue also keeps the default it followed before.
    struct Pasted {
        QString before;
        QString filled;
        QString defaultIssueBefore;
    };

    void showMessage(const QString& text, bool error);
    void showSigns();
    void dateChanged();
    void finish(const QString& message);
    QString fieldText(int field) const;
    void setFieldText(int field, const QString& text);
    void fillField(int field, const QString& text);
    void restorePasted();
    void refusePaste(const QString& reason);
    // A pasted issue that comes next after another lottery's newest draw,
    // not after the one in force's: the question whether it is that
    // lottery's, and the switch to it when it is.
    void askOtherLottery(const std::string& issue, const QString& message);

    AppShell& shell_;
    // Always-on-top stays off while the dialog and its questions are up.
    ModalGuard modal_;
    std::optional<std::string> correcting_; // the issue being corrected
    QString correctingText_; // and its draw as it was
    QString defaultIssue_; // the issue filled in, which follows the date's year until edited
    std::array<std::optional<Pasted>, FieldCount> pasted_{};
    QString pasteRefused_; // why the paste box's line filled nothing; empty when it did
    bool filling_ = false; // a paste fills or puts back: the issue does not follow the date meanwhile

    QLineEdit* paste_ = nullptr;
    QLineEdit* issue_ = nullptr;
    QDateEdit* date_ = nullptr;
    std::array<QLineEdit*, 7> numbers_{}; // the six regular ones, then the special
    QLabel* signs_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Opens the dialog (it deletes itself when closed); say gets the store's
// message once a draw was saved.
DrawDialog* openDrawDialog(AppShell& shell, QWidget* parent, const DrawRecord* correcting,
                           std::function<void(const QString&)> say);

// "删除这一期…": asks, then deletes the draw through the store. The store's
// message or error, or nothing when the user kept the draw.
QString deleteDrawAfterQuestion(AppShell& shell, QWidget* parent, const DrawRecord& record);

} // namespace numpick::history
