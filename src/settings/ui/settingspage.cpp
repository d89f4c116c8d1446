#include "settings/ui/settingspage.h"

#include "catalogue/tips.h"
#include "net/siteurl.h"
#include "platform/appinfo.h"
#include "settings/ui/lotterygroup.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUrl>

namespace numpick {

SettingsPage::SettingsPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_软件设置"));

    auto* look =
        placed<QGroupBox>(this, QStringLiteral("软件风格"), QStringLiteral("F分组框_软件风格"), {40, 24, 430, 200});
    onTop_ = placed<QCheckBox>(look, QStringLiteral("窗口置顶"), QStringLiteral("F选择框_窗口置顶"), {20, 28, 360, 26});
    const QString styleCaptions[4] = {QStringLiteral("标准风格"), QStringLiteral("蓝色风格"),
                                      QStringLiteral("绿色风格"), QStringLiteral("银色风格")};
    for (int i = 0; i < 4; ++i)
        styles_[size_t(i)] = placed<QCheckBox>(look, styleCaptions[i], QStringLiteral("F选择框_") + styleCaptions[i],
                                               {20 + (i % 2) * 200, 70 + (i / 2) * 40, 180, 26});

    auto* panel = placed<QGroupBox>(this, QStringLiteral("挑码面版排列方式"),
                                    QStringLiteral("F分组框_挑码面版排列方式"), {494, 24, 430, 200});
    zodiac_ = placed<QCheckBox>(panel, QStringLiteral("挑码面版按生肖（鼠牛虎兔龙蛇）排列"),
                                QStringLiteral("F选择框_挑码面版按生肖（鼠牛虎兔龙蛇）排列"), {20, 28, 360, 26});
    number_ = placed<QCheckBox>(panel, QStringLiteral("挑码面版按号码（010203040506）排列"),
                                QStringLiteral("F选择框_挑码面版按号码（010203040506）排列"), {20, 62, 360, 26});
    onlyNumbers_ = placed<QCheckBox>(panel, QStringLiteral("挑码结果只显示号码"),
                                     QStringLiteral("F选择框_挑码结果只显示号码"), {20, 96, 360, 26});
    placed<QLabel>(panel, QStringLiteral("生肖、五行年份："), {}, {20, 146, 130, 26});
    year_ = placed<QSpinBox>(panel, QStringLiteral("F编辑框_生肖年份"), {150, 144, 90, 28});
    year_->setRange(kMinCatalogueYear, kMaxCatalogueYear);
    year_->setToolTip(QStringLiteral("挑码面版、统计器、号码属性所用的生肖和五行按这一年排列（默认2019年）。"));
    placed<QLabel>(panel, QStringLiteral("生肖换年："), {}, {256, 146, 80, 26});
    newYear_ = placed<QComboBox>(panel, QStringLiteral("F下拉框_生肖换年"), {336, 144, 74, 28});
    newYear_->addItem(qs(newYearName(NewYear::Spring)), int(NewYear::Spring));
    newYear_->addItem(qs(newYearName(NewYear::Calendar)), int(NewYear::Calendar));
    newYear_->setToolTip(QStringLiteral("开奖的生肖、五行从哪一天起按新的一年：春节（正月初一，默认）或元旦（1月1日）。"
                                        "结算投注、录入开奖和分析都按这一设置，已存的开奖记录不改。"));

    auto* data = placed<QGroupBox>(this, QStringLiteral("开奖记录、统计器"), QStringLiteral("F分组框_开奖记录、统计器"),
                                   {40, 248, 430, 200});
    detailed_ = placed<QCheckBox>(data, QStringLiteral("开奖记录显示详细项目"),
                                  QStringLiteral("F选择框_开奖记录显示详细项目"), {20, 28, 360, 26});
    detailed_->setToolTip(qs(tipHtml(kDetailedHistoryTip)));
    brackets_ = placed<QCheckBox>(data, QStringLiteral("统计时过滤括号内容"),
                                  QStringLiteral("F选择框_统计时过滤括号内容"), {20, 62, 360, 26});
    brackets_->setToolTip(qs(tipHtml(kBracketFilterTip)));
    placed<QLabel>(data, QStringLiteral("数据网站："), {}, {20, 112, 80, 28});
    site_ = placed<QLineEdit>(data, QStringLiteral("F编辑框_网站"), {100, 112, 310, 28});
    site_->setPlaceholderText(QStringLiteral("http://  或  https:// 开头的网站地址"));
    site_->setToolTip(QStringLiteral("开奖记录更新、在线帮助、软件更新和各页面网页所在的网站。"));

    info_ =
        placed<QGroupBox>(this, QStringLiteral("软件信息"), QStringLiteral("F分组框_软件信息"), {494, 248, 430, 200});
    info_->setFocusPolicy(Qt::StrongFocus);
    placed<QLabel>(info_, QStringLiteral("软件版本："), {}, {20, 32, 90, 26});
    placed<QLabel>(info_, qs(kVersionText), QStringLiteral("F标签_软件版本"), {110, 32, 300, 26});
    placed<QLabel>(info_, QStringLiteral("作者：墨川选号助理开发组　　联系电话：见官方网站"), {}, {20, 72, 400, 26});
    placed<QLabel>(info_, QStringLiteral("官方网站："), {}, {20, 112, 90, 26});
    siteLink_ = placed<QLabel>(info_, QStringLiteral("F标签_官方网站"), {110, 112, 300, 26});
    siteLink_->setOpenExternalLinks(true);
    siteLink_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    siteLink_->setTextFormat(Qt::RichText);

    save_ = placed<QPushButton>(this, QStringLiteral("保　存"), QStringLiteral("F按钮_保存"), {250, 500, 200, 56});
    restore_ = placed<QPushButton>(this, QStringLiteral("恢复默认设置"), QStringLiteral("F按钮_恢复默认设置"),
                                   {514, 500, 200, 56});

    // Below the design's buttons, where it moves none of them.
    lotteries_ = new LotteryGroup(shell_, this);
    lotteries_->setGeometry(40, 566, 884, 70);

    hint_ = placed<HintLabel>(this, QStringLiteral("F标签_设置提示"), {82, 278, 800, 88});
    connect(lotteries_, &LotteryGroup::message, hint_, [this](const QString& text) { hint_->showHint(text); });

    connect(onTop_, &QCheckBox::toggled, this,
            [this](bool on) { edit(SettingId::AlwaysOnTop, [on](SettingsState& s) { s.alwaysOnTop = on; }); });
    for (int i = 0; i < 4; ++i)
        connect(styles_[size_t(i)], &QCheckBox::clicked, this,
                [this, i](bool ticked) { styleClicked(ThemeStyle(i), ticked); });
    connect(zodiac_, &QCheckBox::clicked, this, [this](bool ticked) { layoutClicked(true, ticked); });
    connect(number_, &QCheckBox::clicked, this, [this](bool ticked) { layoutClicked(false, ticked); });
    connect(onlyNumbers_, &QCheckBox::toggled, this,
            [this](bool on) { edit(SettingId::OnlyNumbers, [on](SettingsState& s) { s.onlyNumbers = on; }); });
    connect(detailed_, &QCheckBox::toggled, this,
            [this](bool on) { edit(SettingId::DetailedHistory, [on](SettingsState& s) { s.detailedHistory = on; }); });
    connect(brackets_, &QCheckBox::toggled, this,
            [this](bool on) { edit(SettingId::BracketFilter, [on](SettingsState& s) { s.bracketFilter = on; }); });
    connect(year_, &QSpinBox::valueChanged, this, [this](int y) {
        if (shell_.settings().catalogueYear == y)
            return;
        edit(SettingId::CatalogueYear, [y](SettingsState& s) { s.catalogueYear = y; });
    });
    connect(newYear_, &QComboBox::currentIndexChanged, this, [this] {
        const NewYear rule = NewYear(newYear_->currentData().toInt());
        if (shell_.settings().newYear == rule)
            return;
        edit(SettingId::NewYear, [rule](SettingsState& s) { s.newYear = rule; });
    });
    // The pages follow the address once it is typed, not at every key:
    // each change points every open web pane anew, and a half-typed host
    // ("http://1") would be asked for.
    siteTimer_.setSingleShot(true);
    siteTimer_.setInterval(kSitePauseMs);
    connect(site_, &QLineEdit::textEdited, this, [this] {
        sitePending_ = true;
        showSite();
        siteTimer_.start();
    });
    connect(site_, &QLineEdit::editingFinished, this, &SettingsPage::applySite);
    connect(&siteTimer_, &QTimer::timeout, this, [this] {
        if (isCompleteSiteAddress(site_->text()))
            applySite();
    });
    connect(save_, &QPushButton::clicked, this, &SettingsPage::save);
    connect(restore_, &QPushButton::clicked, this, &SettingsPage::restore);
    syncFromState();
}

QWidget* SettingsPage::focusTarget()
{
    return info_;
}

void SettingsPage::showSite()
{
    const QString text = site_->text().trimmed();
    // Only what a browser opens is a link: a javascript: or file: address
    // would run or open something else at a click.
    const QUrl url(text, QUrl::StrictMode);
    const bool web = isWebAddress(url);
    if (text.isEmpty())
        siteLink_->setText(QStringLiteral("（在“数据网站”中填写）"));
    else if (web)
        siteLink_->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(), text.toHtmlEscaped()));
    else
        siteLink_->setText(text.toHtmlEscaped());
}

void SettingsPage::applySite()
{
    siteTimer_.stop();
    sitePending_ = false;
    const std::u16string typed = u16(site_->text().trimmed());
    if (shell_.settings().siteUrl == typed)
        return;
    edit(SettingId::SiteUrl, [&typed](SettingsState& s) { s.siteUrl = typed; });
}

void SettingsPage::edit(SettingId id, std::function<void(SettingsState&)> change)
{
    // The boxes act at once and hold for this run; 保存 writes them.
    (void)shell_.changeSettings({.edited = {id}, .edit = std::move(change)});
}

void SettingsPage::syncFromState()
{
    const SettingsState& s = shell_.settings();
    auto set = [](QCheckBox* b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    set(onTop_, s.alwaysOnTop);
    for (int i = 0; i < 4; ++i)
        set(styles_[size_t(i)], s.style && int(*s.style) == i);
    set(zodiac_, s.layout == PanelLayout::Zodiac);
    set(number_, s.layout == PanelLayout::Number);
    set(onlyNumbers_, s.onlyNumbers);
    set(detailed_, s.detailedHistory);
    set(brackets_, s.bracketFilter);
    // A box the user is typing in keeps its text when its own change comes
    // back.
    if (year_->value() != s.catalogueYear) {
        const QSignalBlocker block(year_);
        year_->setValue(s.catalogueYear);
    }
    if (newYear_->currentData().toInt() != int(s.newYear)) {
        const QSignalBlocker block(newYear_);
        newYear_->setCurrentIndex(newYear_->findData(int(s.newYear)));
    }
    // An address the user is still typing stays in the box.
    if (!sitePending_ && site_->text().trimmed() != qs(s.siteUrl)) {
        const QSignalBlocker block(site_);
        site_->setText(qs(s.siteUrl));
    }
    showSite();
    lotteries_->sync();
}

void SettingsPage::chooseStyle(ThemeStyle s)
{
    edit(SettingId::Style, [s](SettingsState& state) { state.style = s; });
    syncFromState();
}

void SettingsPage::styleClicked(ThemeStyle s, bool ticked)
{
    // One choice that never becomes empty: unticking the ticked box moves
    // the choice on to the next look of the cycle.
    chooseStyle(ticked ? s : ThemeStyle((int(s) + 1) % 4));
}

void SettingsPage::chooseLayout(PanelLayout layout)
{
    edit(SettingId::Layout, [layout](SettingsState& s) { s.layout = layout; });
    syncFromState();
}

void SettingsPage::layoutClicked(bool zodiacBox, bool ticked)
{
    chooseLayout(zodiacBox == ticked ? PanelLayout::Zodiac : PanelLayout::Number);
}

void SettingsPage::save()
{
    // An address still being typed is saved as it stands.
    applySite();
    auto written = shell_.writeSettings(savedSettings(shell_.programDir().configFile(), shell_.settings()));
    hint_->showHint(written ? QStringLiteral("保存成功！＾_＾")
                            : QStringLiteral("保存设置失败！@_@ ") + qs(written.error().message));
}

void SettingsPage::restore()
{
    applySite();
    // The boxes show the defaults; the window stays as it is until the next
    // start.
    auto written =
        shell_.changeSettings({.written = restoredDefaults(), .edit = tickDefaults, .followedAtNextStart = true});
    syncFromState();
    hint_->showHint(written ? QStringLiteral("恢复成默认设置成功！＾_＾")
                            : QStringLiteral("恢复默认设置失败！@_@ ") + qs(written.error().message));
}

} // namespace numpick
