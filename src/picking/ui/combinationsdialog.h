#pragma once
// "复式组合": the combinations of the picking panel's remaining Numbers, as
// they were when the dialog opened. Size K, the filters, the live count, and
// the output: to the memo (up to kMemoCombinationLimit combinations) or to a
// text file of any length, written with a progress bar and a cancel button.
#include "picking/combinations.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/page.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace numpick {

class CombinationsDialog : public QDialog {
    Q_OBJECT
public:
    CombinationsDialog(AppShell& shell, NumberSet numbers, QWidget* parent = nullptr);

    CombinationRequest request() const;
    std::uint64_t count() const { return count_; }
    // "输出到备忘录": hands the text to the memo and closes, or says why not.
    void sendToMemo();
    // Starts writing the file in the background (the button asks for the
    // path first); the message says when it is done.
    void writeFile(const QString& path);
    bool isWriting() const { return busy_; }
    void chooseFile();
    // "加入投注": the combinations as bets of a play of their size, handed
    // to the saved bets once the issue, play and stake are asked; closes.
    void addToBets();
    QString message() const;
    void reject() override;

signals:
    // "输出到备忘录": the combinations, for the memo; "加入投注": bet lines.
    void handOff(HandOff kind, const QString& text);

private:
    void recount();
    void setBusy(bool busy);
    void showMessage(const QString& text, bool error);
    QSpinBox* spin(const QString& name, int lo, int hi, int value);

    AppShell& shell_;
    // Always-on-top stays off for as long as the dialog is up, its file
    // picker included.
    ModalGuard modal_;
    NumberSet numbers_;
    std::uint64_t count_ = 0;
    bool busy_ = false;
    BackgroundWork* writer_ = nullptr;

    QSpinBox* size_ = nullptr;
    QCheckBox* sumOn_ = nullptr;
    QSpinBox* sumFrom_ = nullptr;
    QSpinBox* sumTo_ = nullptr;
    QCheckBox* oddOn_ = nullptr;
    QSpinBox* oddFrom_ = nullptr;
    QSpinBox* oddTo_ = nullptr;
    QCheckBox* bigOn_ = nullptr;
    QSpinBox* bigFrom_ = nullptr;
    QSpinBox* bigTo_ = nullptr;
    QCheckBox* runOn_ = nullptr;
    QSpinBox* maxRun_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* toMemo_ = nullptr;
    QPushButton* toFile_ = nullptr;
    QPushButton* toBets_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace numpick
