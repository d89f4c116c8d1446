/*
 * Shows the odds in force in a tree of families, with two boxes and a check box above it for the
 * defaults, and sends edits to the bet store. Edits from the tree, the boxes and the check box
 * meet in editOdds(), which asks the store and emits a message on the outcome. fill() goes the
 * other way, from the store to the widgets, and must not set off an edit while doing so. The panel
 * keeps no odds of its own: both directions read the store afresh.
 */
#include "bets/ui/oddspanel.h"

#include "bets/probability.h"
#include "bets/ui/betsmodels.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>

#include <set>

namespace numpick::bets {

// Places the widgets and connects them but shows no odds yet; fill() has to be called for that.
OddsPanel::OddsPanel(AppShell& shell, QWidget* parent)
    : QGroupBox(QStringLiteral("赔率（每 1 元的返还，含本金）"), parent),
      shell_(shell)
{
    setObjectName(QStringLiteral("G分组框_赔率"));
    wordOdds_ = defaultOddsBox(kWordOddsKey, QStringLiteral("G编辑框_特码属性赔率"), 10, 66, 70,
                               QStringLiteral("特码两面（单双、大小、合单合双、大尾小尾……）没有“特码.两面”"
                                              "和单独赔率时的赔率；生肖、波色等不用它"));
    anyOfSevenOdds_ = defaultOddsBox(kAnyOfSevenKey, QStringLiteral("G编辑框_平特赔率"), 170, 40, 80,
                                     QStringLiteral("平特的生肖、尾数没有单独赔率、也没有“平特.生肖”“平特.尾数”"
                                                    "这一类的赔率时的赔率"));
    tieOn49_ =
        placed<QCheckBox>(this, QStringLiteral("49和局"), QStringLiteral("G选择框_49和局"), QRect(306, 24, 72, 26));
    tieOn49_->setToolTip(QStringLiteral("号码为 49 时退回本金：特码的两面（单双、大小……）、红大 红小等、"
                                        "半半波（红大单……）、家畜野兽和合肖，正码的两面；"
                                        "不勾选时 49 和其他号码一样结算"));

    model_ = new OddsModel(this);
    table_ = placed<QTreeView>(this, QStringLiteral("G表格_赔率"), QRect(10, 56, 370, 440));
    table_->setModel(model_);
    table_->setUniformRowHeights(true);
    table_->setIndentation(10);
    // One cell is selected, not a row, so a key pressed starts the edit in the current cell.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    QHeaderView* header = table_->header();
    // Otherwise the last column would be stretched as well and not keep its fixed width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(OddsModel::PlayColumn, QHeaderView::Stretch);
    // The fixed columns take 32 + 72 + 46 + 72 = 222 of the 370 pixels, which leaves the stretched
    // play column 148, less the frame and a scroll bar.
    for (const auto& [column, width] : {std::pair{OddsModel::OutcomeColumn, 32},
                                        {OddsModel::ChanceColumn, 72},
                                        {OddsModel::OddsColumn, 46},
                                        {OddsModel::ReturnColumn, 72}}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }

    auto* note = placed<QLabel>(this, qs(kLongRunNote), QStringLiteral("G标签_长期亏损"), QRect(10, 502, 370, 80));
    note->setWordWrap(true);
    QFont noteFont = heiFont(10);
    noteFont.setBold(true);
    note->setFont(noteFont);

    // Queued: the edit is saved and the table set anew once the editor has
    // let go of its cell.
    connect(model_, &OddsModel::oddsEdited, this, &OddsPanel::editOdds, Qt::QueuedConnection);
    // Sends 1 or 0 as the value of kTieKey, so the check box is saved like any other odds. It
    // fires on a change made by code too, which is why fill() blocks it.
    connect(tieOn49_, &QCheckBox::toggled, this,
            [this](bool on) { editOdds(qs(kTieKey), on ? QStringLiteral("1") : QStringLiteral("0")); });
}

// The odds of the words without odds of their own, beside the table.
QLineEdit* OddsPanel::defaultOddsBox(std::u16string_view key, const QString& name, int x, int labelWidth, int width,
                                     const QString& tip)
{
    // The box starts where its label ends, at x + labelWidth; the caller picks widths that keep
    // the two pairs and the check box apart.
    placed<QLabel>(this, qs(key) + QStringLiteral("："), {}, QRect(x, 24, labelWidth, 26));
    auto* box = placed<QLineEdit>(this, name, QRect(x + labelWidth, 24, width, 26));
    box->setToolTip(tip);
    // editingFinished also comes when the box merely loses the focus, so the text is compared with
    // the odds in force first: an untouched box, or an empty one without odds, saves nothing. The
    // comparison is of text, so another spelling of the same number counts as an edit. The lambda
    // keeps key as a view, whose characters must outlive the box.
    connect(box, &QLineEdit::editingFinished, this, [this, box, key] {
        const auto odds = shell_.bets().odds().find(key);
        if (box->text().trimmed() != (odds ? qs(oddsText(*odds)) : QString()))
            editOdds(qs(key), box->text());
    });
    return box;
}

// Can be called again at any time. What the player unfolded and where the view stood are read
// before setGroups and put back after it.
void OddsPanel::fill()
{
    const Odds& inForce = shell_.bets().odds();
    std::set<std::u16string> unsaved;
    for (const auto& [key, value] : shell_.bets().unsavedOdds())
        unsaved.insert(key);
    // The families unfolded stay unfolded, and the view where it was.
    std::set<std::u16string> unfolded;
    // Remembered by key, not by row number, so a family is found again even if its row has moved.
    for (int r = 0; r < model_->rowCount(); ++r)
        if (const QModelIndex family = model_->index(r, 0); table_->isExpanded(family))
            unfolded.insert(model_->keyOf(family));
    const int scrolled = table_->verticalScrollBar()->value();
    model_->setGroups(oddsGroups(probabilityTable(inForce, shell_.catalogue()), inForce), unsaved);
    for (const std::u16string& key : unfolded)
        table_->setExpanded(model_->familyIndex(key), true);
    // After the unfolding: a scroll bar clamps its value to its range, and folded rows make that
    // range shorter.
    table_->verticalScrollBar()->setValue(scrolled);
    const auto text = [&inForce](std::u16string_view key) {
        const auto odds = inForce.find(key);
        return odds ? qs(oddsText(*odds)) : QString();
    };
    // Odds not written yet in the colour of the bets not written yet.
    const auto mark = [&unsaved](QWidget* w, std::u16string_view key) {
        w->setStyleSheet(unsaved.contains(std::u16string(key)) ? QStringLiteral("color: rgb(160, 96, 0)") : QString());
    };
    wordOdds_->setText(text(kWordOddsKey));
    mark(wordOdds_, kWordOddsKey);
    anyOfSevenOdds_->setText(text(kAnyOfSevenKey));
    mark(anyOfSevenOdds_, kAnyOfSevenKey);
    // setChecked would emit toggled and so save the value just read. The boxes above need no
    // blocker, as setText does not emit editingFinished.
    const QSignalBlocker quiet(tieOn49_);
    tieOn49_->setChecked(inForce.tieOn49());
    mark(tieOn49_, kTieKey);
}

// A refused value changes nothing, so fill() puts the old one back over what was typed. Otherwise
// the store has taken the odds, written or still unsaved, and this method does not refill the
// widgets itself.
void OddsPanel::editOdds(const QString& key, const QString& value)
{
    BetStore& store = shell_.bets();
    const BetChangeOutcome outcome = store.editOdds(u16(key), u16(value.trimmed()));
    if (outcome.status == BetChangeStatus::Refused) {
        fill(); // the value that holds
        emit message(qs(outcome.reason), kFailureTime);
        return;
    }
    // Key 平特 with " 1.9 " reads 已保存在赔率.ini：平特=1.9. Both places are filled in one call, so a
    // percent sign and digit in the value are not taken for a place.
    QString text = outcome.done() ? QStringLiteral("已保存在赔率.ini：%1=%2").arg(key, value.trimmed())
                                  : qs(outcome.reason) + QStringLiteral("\n赔率没有保存，留在这里（棕色），下次修改或"
                                                                        "关闭程序时再保存。");
    // Asked after the edit, and added even to a successful save; the message then stays as long as
    // a failure does.
    const auto& problem = store.oddsProblem();
    if (problem)
        text += QLatin1Char('\n') + qs(problem->message);
    emit message(text, outcome.done() && !problem ? kMessageTime : kFailureTime);
}

} // namespace numpick::bets
