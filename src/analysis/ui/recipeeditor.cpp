/*
 * Builds a backtest recipe as a list of text steps. Steps come from the combo box with its K and M
 * counts, from the formula field, or from the numbers struck in the picking panel. All of them
 * pass through addStep, which shows a readable name and stores the step word under kStepRole.
 * steps() reads those words back, so the list widget itself holds the recipe. The formula button's
 * enabled state doubles as the record of whether the typed formula parsed.
 */
#include "analysis/ui/recipeeditor.h"

#include "analysis/backtest.h"
#include "analysis/formula.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace numpick::analysis {

RecipeEditor::RecipeEditor(AppShell& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("G回测步骤编辑"));
    auto* intro = placed<QLabel>(this, QStringLiteral("每期开奖前按下列步骤杀码，看特码是否留下（对）或被杀（错）。"),
                                 {}, QRect(0, 0, 300, 36));
    intro->setWordWrap(true);

    dynamic_ = placed<QComboBox>(this, QStringLiteral("G下拉框_回测步骤"), QRect(0, 40, 300, 26));
    // Items go in table order, because the box's index is later used directly as an index into
    // dynamicSteps().
    for (const DynamicStepInfo& d : dynamicSteps())
        dynamic_->addItem(qs(d.caption), qs(d.word));
    placed<QLabel>(this, QStringLiteral("K"), {}, QRect(0, 70, 14, 26));
    k_ = placed<QSpinBox>(this, QStringLiteral("G数字框_回测K"), QRect(16, 70, 60, 26));
    k_->setRange(1, kNumberCount);
    k_->setValue(5);
    k_->setToolTip(QStringLiteral("杀几个号码"));
    placed<QLabel>(this, QStringLiteral("M"), {}, QRect(84, 70, 14, 26));
    m_ = placed<QSpinBox>(this, QStringLiteral("G数字框_回测M"), QRect(100, 70, 80, 26));
    m_->setRange(1, 99999);
    m_->setValue(10);
    m_->setToolTip(QStringLiteral("看前几期"));
    addDynamic_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("G按钮_回测添加步骤"),
                                      QRect{200, 70, 100, 26});

    formulaKind_ = placed<QComboBox>(this, QStringLiteral("G下拉框_回测公式"), QRect(0, 104, 90, 26));
    formulaKind_->addItem(QStringLiteral("公式杀号"), QStringLiteral("formula"));
    formulaKind_->addItem(QStringLiteral("公式杀尾"), QStringLiteral("formula-tail"));
    formula_ = placed<QLineEdit>(this, QStringLiteral("G编辑框_回测公式"), QRect(94, 104, 150, 26));
    formula_->setPlaceholderText(QStringLiteral("如 T+P1*2"));
    formula_->setToolTip(QStringLiteral("上一期的号码：T 特码，P1..P6 落球序平码，Q 期数后三位；\n"
                                        "+ - * / % 与括号，/ 与 % 向下取整。杀号：((结果−1) mod 49)+1；"
                                        "杀尾：尾数为 结果 mod 10 的号码。"));
    addFormula_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("G按钮_回测添加公式"),
                                      QRect{248, 104, 52, 26});
    formulaCheck_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_回测公式检查"), QRect(0, 132, 300, 20));

    steps_ = placed<QListWidget>(this, QStringLiteral("G列表_回测步骤"), QRect(0, 156, 300, 218));
    auto* fromPanel = placed<QPushButton>(this, QStringLiteral("从挑码面版开始"),
                                          QStringLiteral("G按钮_回测从面版开始"), QRect{0, 378, 120, 28});
    auto* remove = placed<QPushButton>(this, QStringLiteral("删除"), QStringLiteral("G按钮_回测删除步骤"),
                                       QRect{124, 378, 84, 28});
    auto* clear = placed<QPushButton>(this, QStringLiteral("清空"), QStringLiteral("G按钮_回测清空步骤"),
                                      QRect{212, 378, 88, 28});

    connect(dynamic_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const bool counts = dynamicSteps()[size_t(i)].takesCounts;
        k_->setEnabled(counts);
        m_->setEnabled(counts);
    });
    // The box selected its first item while being filled, before the connection existed, so the
    // signal is sent again to set K and M for that item.
    emit dynamic_->currentIndexChanged(0);
    connect(addDynamic_, &QPushButton::clicked, this, &RecipeEditor::addDynamicStep);
    connect(formula_, &QLineEdit::textChanged, this, &RecipeEditor::checkFormula);
    connect(formula_, &QLineEdit::returnPressed, this, &RecipeEditor::addFormulaStep);
    connect(addFormula_, &QPushButton::clicked, this, &RecipeEditor::addFormulaStep);
    connect(fromPanel, &QPushButton::clicked, this, &RecipeEditor::startFromPanel);
    // Deleting an item also takes it out of the list; with no current item this deletes null,
    // which does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete steps_->currentItem(); });
    connect(clear, &QPushButton::clicked, steps_, &QListWidget::clear);
    // No text has changed yet, so this first call is what disables the formula's add button.
    checkFormula();
}

void RecipeEditor::startFromPanel()
{
    // The old steps go even when nothing is struck, which leaves an empty recipe.
    steps_->clear();
    const NumberSet struck = shell_.ask(NumbersQuery::Struck);
    if (!struck.empty())
        addStep(QStringLiteral("kill:") + qs(struck.text()));
}

QStringList RecipeEditor::steps() const
{
    // Words come back in list order, taken from the item data and not from the displayed names.
    QStringList out;
    for (int i = 0; i < steps_->count(); ++i)
        out << steps_->item(i)->data(kStepRole).toString();
    return out;
}

void RecipeEditor::addDynamicStep()
{
    const DynamicStepInfo& d = dynamicSteps()[size_t(dynamic_->currentIndex())];
    QString step = qs(d.word);
    // With the starting values K 5 and M 10, the word hot becomes hot:5:10.
    if (d.takesCounts)
        step += QStringLiteral(":%1:%2").arg(k_->value()).arg(m_->value());
    addStep(step);
}

void RecipeEditor::addStep(const QString& step)
{
    // Players read the step by its name; the step word stays with the item,
    // for the run and for the memo's command line.
    const QString name = qs(stepName(u16(step), shell_.settings().catalogueYear));
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(name, steps_);
    item->setData(kStepRole, step);
    item->setToolTip(name + QStringLiteral("\n命令行：") + step);
}

void RecipeEditor::checkFormula()
{
    const QString text = formula_->text();
    // Blank input counts as nothing typed yet: no error is shown, but nothing can be added either.
    if (text.trimmed().isEmpty()) {
        formulaCheck_->setText(QString());
        addFormula_->setEnabled(false);
        return;
    }
    auto parsed = Formula::parse(u16(text));
    formulaCheck_->setStyleSheet(parsed ? QStringLiteral("color: rgb(0,128,0);") : QStringLiteral("color: red;"));
    formulaCheck_->setText(parsed ? QStringLiteral("公式正确") : qs(parsed.error().message));
    addFormula_->setEnabled(parsed.ok());
}

void RecipeEditor::addFormulaStep()
{
    // Return in the field also lands here, whatever the button's state, so a blank or unparsable
    // formula is stopped at this point.
    if (!addFormula_->isEnabled())
        return;
    // The text is joined on as typed: 公式杀尾 with T+P1*2 gives formula-tail:T+P1*2.
    addStep(formulaKind_->currentData().toString() + QLatin1Char(':') + formula_->text());
}

} // namespace numpick::analysis
