#pragma once
// The 回测 part's recipe editor: the dynamic steps (热号, 冷号 with their K and
// M), the kill formula checked as it is typed, and the list of steps, which
// starts from the picking panel's struck Numbers, each shown by its name.
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace numpick {
class AppShell;
}

namespace numpick::analysis {

class RecipeEditor : public QWidget {
    Q_OBJECT
public:
    // Each item of the step list shows the step's name and holds its word.
    static constexpr int kStepRole = Qt::UserRole;

    RecipeEditor(AppShell& shell, QWidget* parent);

    // The recipe: the picking panel's struck Numbers as one kill step.
    void startFromPanel();
    // The steps in the words of `history backtest`.
    QStringList steps() const;

private:
    void addStep(const QString& step);
    void addDynamicStep();
    void addFormulaStep();
    void checkFormula();

    AppShell& shell_;
    QComboBox* dynamic_ = nullptr;
    QSpinBox* k_ = nullptr;
    QSpinBox* m_ = nullptr;
    QPushButton* addDynamic_ = nullptr;
    QComboBox* formulaKind_ = nullptr;
    QLineEdit* formula_ = nullptr;
    QLabel* formulaCheck_ = nullptr;
    QPushButton* addFormula_ = nullptr;
    QListWidget* steps_ = nullptr;
};

} // namespace numpick::analysis
