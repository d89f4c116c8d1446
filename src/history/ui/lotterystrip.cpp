/*
 * Shows the lotteries as a combo box and a row of card buttons, and reports the user's choice
 * through switchRequested without switching anything itself. HistoryPage answers that signal and
 * calls fill() with fresh summaries, which rebuilds the box and all cards. The flag set by
 * setSwitchingEnabled() outlives the cards, so a refill during an import keeps them disabled.
 */
#include "history/ui/lotterystrip.h"

#include "money/money.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace numpick::history {
namespace {

constexpr int kCardsLeft = 176;
constexpr int kCardGap = 6;
constexpr int kWidestCard = 300;

QString ascii(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

LotteryStrip::LotteryStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("G彩种栏"));
    placed<QLabel>(this, QStringLiteral("彩种："), {}, QRect(0, 0, 44, kHeight));
    box_ = placed<QComboBox>(this, QStringLiteral("G下拉框_彩种"), QRect(44, 1, 120, kHeight - 2));
    box_->setToolTip(QStringLiteral("正在查看的彩种：开奖记录、走势分析、回测、杀码记录和我的投注都是它的"));
    connect(box_, &QComboBox::activated, this, [this](int index) { emit switchRequested(index); });
}

QString LotteryStrip::cardText(const lottery::LotterySummary& summary)
{
    QString text = qs(summary.name) + QLatin1Char(' ');
    // A known newest draw takes precedence over a problem text; fill() still adds the problem to
    // the card's tooltip.
    if (summary.newest)
        text += QStringLiteral("%1期 %2 特码 %3 %4")
                    .arg(ascii(summary.newest->issueCode()), ascii(summary.newest->date()),
                         ascii(summary.newest->special()), qs(fieldText(summary.newest->zodiac())));
    else if (!summary.problem.empty())
        text += QStringLiteral("开奖记录无法读取");
    else
        text += QStringLiteral("还没有开奖记录");
    text += QStringLiteral(" 未开奖 ");
    text += summary.openStakeTooLarge ? QStringLiteral("金额太大") : qs(moneyText(summary.openStakeCents));
    return text;
}

void LotteryStrip::fill(const std::vector<lottery::LotterySummary>& summaries, size_t current)
{
    {
        const QSignalBlocker block(box_);
        box_->clear();
        for (const lottery::LotterySummary& s : summaries)
            box_->addItem(qs(s.name));
        box_->setCurrentIndex(int(current));
    }
    // A card's own click may have brought the change that refills the
    // strip: it goes once that click is done.
    for (QPushButton* card : cards_) {
        // Old cards linger until the event loop deletes them, so their names are cleared to keep a
        // lookup by name from finding them instead of the new ones.
        card->setObjectName({});
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
    const int n = int(summaries.size());
    const int room = width() - kCardsLeft;
    // Cards share the room evenly up to kWidestCard: at a width of 931 the room is 755, so three
    // cards get (755 - 12) / 3 = 247 each, and two would get 374 but are held to 300. No summaries
    // means no division.
    const int each = n > 0 ? std::min(kWidestCard, (room - kCardGap * (n - 1)) / n) : 0;
    for (int i = 0; i < n; ++i) {
        const QString text = cardText(summaries[size_t(i)]);
        auto* card = placed<QPushButton>(this, text, QStringLiteral("G按钮_彩种%1").arg(i + 1),
                                         QRect(kCardsLeft + i * (each + kCardGap), 0, each, kHeight));
        card->setCheckable(true);
        card->setChecked(size_t(i) == current);
        card->setEnabled(switching_);
        QString tip = text;
        if (!summaries[size_t(i)].problem.empty())
            tip += QLatin1Char('\n') + qs(summaries[size_t(i)].problem);
        card->setToolTip(tip);
        // A card too narrow for its text shows its start.
        card->setText(card->fontMetrics().elidedText(text, Qt::ElideRight, each - 12));
        // A click toggles a checkable button by itself, so the check is first put back to the
        // lottery in force; it moves only when a refill follows a switch. The index and current
        // are captured by value and belong to this fill.
        connect(card, &QPushButton::clicked, this, [this, card, i, current] {
            card->setChecked(size_t(i) == current);
            if (size_t(i) != current)
                emit switchRequested(i);
        });
        cards_.push_back(card);
    }
    showMadeControls(this);
}

void LotteryStrip::setSwitchingEnabled(bool on)
{
    switching_ = on;
    box_->setEnabled(on);
    for (QPushButton* card : cards_)
        card->setEnabled(on);
}

} // namespace numpick::history
