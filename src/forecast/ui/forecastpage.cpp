#include "forecast/ui/forecastpage.h"

#include "forecast/forecast.h"
#include "forecast/lunar.h"
#include "forecast/ui/datebox.h"
#include "forecast/ui/lunarcalendar.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace numpick {
namespace {

QDate qdate(const CivilDate& d)
{
    return QDate(d.year, d.month, d.day);
}

// The narrow calendar pane breaks its note between any two Chinese
// characters, "数据网" on one line and "站”" on the next. A quoted name,
// quotation marks included, is bound with word joiners into one piece;
// longer quoted text (an address) may still break where it must.
QString bindQuotedNames(const QString& text)
{
    constexpr QChar kOpen(0x201C), kClose(0x201D), kWordJoiner(0x2060);
    constexpr qsizetype kLongestName = 12;
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(kOpen, i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(kClose, open + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const QString quoted = text.mid(open, close - open + 1);
        if (quoted.size() - 2 > kLongestName) {
            out += quoted;
        } else {
            for (qsizetype k = 0; k < quoted.size(); ++k) {
                if (k > 0)
                    out += kWordJoiner;
                out += quoted[k];
            }
        }
        i = close + 1;
    }
    return out;
}

SiteUrl withBoundNames(SiteUrl site)
{
    site.error = bindQuotedNames(site.error);
    return site;
}

} // namespace

ForecastPage::ForecastPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_分析预测"));

    // Left: the draw-date calendar pane, the result box beside it, the date
    // controls and buttons in the right column; the lower pane under all.
    leftPanel_ = placed<WebPanel>(this, QStringLiteral("ForecastLeftPanel"), {16, 16, 320, 250});

    result_ = placed<QPlainTextEdit>(this, QStringLiteral("C编辑框_分析结果"), {352, 16, 360, 250});
    result_->setFont(songFont(10.5));

    placed<QLabel>(this, QStringLiteral("开奖日期："), {}, {728, 16, 220, 20});

    dateBox_ = placed<DateBox>(this, QStringLiteral("C农历日期框"), {728, 38, 220, 30});
    dateBox_->setDateRange(qdate(kFirstForecastDate), qdate(kLastForecastDate));
    dateBox_->setCalendarPopup(true);
    dateBox_->setCalendarWidget(new LunarCalendarWidget(dateBox_));
    dateBox_->calendarWidget()->setLocale(QLocale(QLocale::Chinese, QLocale::China));

    lunarLabel_ = placed<QLabel>(this, QStringLiteral("LunarDateLabel"), {728, 72, 220, 20});

    auto* previous =
        placed<QPushButton>(this, QStringLiteral("←前一天"), QStringLiteral("ForecastPreviousDay"), {728, 98, 106, 30});
    auto* next =
        placed<QPushButton>(this, QStringLiteral("后一天→"), QStringLiteral("ForecastNextDay"), {842, 98, 106, 30});
    auto* run =
        placed<QPushButton>(this, QStringLiteral("分析预测"), QStringLiteral("ForecastRun"), {728, 136, 220, 28});
    auto* clear =
        placed<QPushButton>(this, QStringLiteral("清空"), QStringLiteral("ForecastClear"), {728, 170, 220, 28});
    auto* copy =
        placed<QPushButton>(this, QStringLiteral("复制分析结果"), QStringLiteral("ForecastCopy"), {728, 204, 220, 28});
    auto* toMemo = placed<QPushButton>(this, QStringLiteral("复制到备忘录"), QStringLiteral("ForecastToMemo"),
                                       {728, 238, 220, 28});

    hint_ = placed<HintLabel>(this, QStringLiteral("C标签_提示"), {352, 276, 596, 42});
    hint_->timer()->setObjectName(QStringLiteral("C时钟"));

    lowerPanel_ = placed<WebPanel>(this, QStringLiteral("ForecastLowerPanel"), {16, 328, 930, 300});

    connect(dateBox_, &QDateEdit::dateChanged, this, &ForecastPage::showLunar);
    connect(previous, &QPushButton::clicked, this, &ForecastPage::previousDay);
    connect(next, &QPushButton::clicked, this, &ForecastPage::nextDay);
    connect(run, &QPushButton::clicked, this, &ForecastPage::runForecast);
    connect(clear, &QPushButton::clicked, this, &ForecastPage::clearResult);
    connect(copy, &QPushButton::clicked, this, &ForecastPage::copyResult);
    connect(toMemo, &QPushButton::clicked, this, &ForecastPage::copyToMemo);
    showLunar();
}

QWidget* ForecastPage::focusTarget()
{
    return result_;
}

void ForecastPage::setDateToToday()
{
    const DateTime now = appClock().now();
    setDate(QDate(now.year, now.month, now.day));
}

void ForecastPage::setDate(QDate date)
{
    dateBox_->setDate(date);
}

QDate ForecastPage::date() const
{
    return dateBox_->date();
}

void ForecastPage::showLunar()
{
    const QDate d = dateBox_->date();
    const auto lunar = lunarDate({d.year(), d.month(), d.day()});
    lunarLabel_->setText(lunar ? QStringLiteral("农历") + qs(lunarDateText(*lunar)) : QString());
}

void ForecastPage::runForecast()
{
    const QDate d = dateBox_->date();
    const std::u16string report = forecastReport(u16(shell_.titleText()), {d.year(), d.month(), d.day()});
    QTextCursor end = result_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(displayText(report));
    result_->setTextCursor(end);
    result_->ensureCursorVisible();
}

void ForecastPage::previousDay()
{
    dateBox_->setDate(dateBox_->date().addDays(-1));
}

void ForecastPage::nextDay()
{
    dateBox_->setDate(dateBox_->date().addDays(1));
}

void ForecastPage::clearResult()
{
    result_->clear();
}

void ForecastPage::copyResult()
{
    if (result_->document()->isEmpty()) {
        hint_->showHint(QStringLiteral("请先进行分析预测。"));
        return;
    }
    QGuiApplication::clipboard()->setText(qs(crlfText(result_->toPlainText())));
    hint_->showHint(QStringLiteral("分析结果已经复制到剪贴板。"));
}

void ForecastPage::copyToMemo()
{
    if (result_->document()->isEmpty()) {
        hint_->showHint(QStringLiteral("请先进行分析预测。"));
        return;
    }
    emit handOff(HandOff::AppendToMemo, result_->toPlainText());
}

namespace {
const QString kLeftPagePath = QStringLiteral("/soft/kaijiangriqi.htm#NumPick");
const QString kLowerPagePath = QStringLiteral("/soft/FenXiYuCe.htm#NumPick");
} // namespace

void ForecastPage::activated()
{
    if (panelsPointed_)
        return;
    leftPanel_->setPublisherPage(withBoundNames(shell_.publisherUrl(kLeftPagePath)));
    lowerPanel_->setPublisherPage(withBoundNames(shell_.publisherUrl(kLowerPagePath)));
    panelsPointed_ = true;
}

void ForecastPage::settingChanged(SettingId id)
{
    if (id != SettingId::SiteUrl)
        return;
    leftPanel_->followPublisherPage(withBoundNames(shell_.publisherUrl(kLeftPagePath)));
    lowerPanel_->followPublisherPage(withBoundNames(shell_.publisherUrl(kLowerPagePath)));
}

} // namespace numpick
