/*
 * Lays out the live page and switches it between three states: covered, live, and editing the
 * addresses. The channels, the cover and the address group share one area, so each state is made
 * by showing some of them and hiding the others, with the buttons enabled to match. The address
 * boxes are the working copy: they are filled from the settings at start-up, startLive() reads
 * them directly, and saveUrls() writes them back.
 */
#include "live/ui/livepage.h"

#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"
#include "widgets/webpanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace numpick {

namespace {

const QString kCoverPagePath = QStringLiteral("/#NumPick");
const QString kPartnerPagePath = QStringLiteral("/soft/HeZuoHuoBan.htm#NumPick");

// What the user typed: an address without a scheme is taken as http; an
// empty box is an empty channel. WebPanel refuses anything but http(s).
QUrl channelAddress(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QUrl() : QUrl::fromUserInput(t);
}

} // namespace

LivePage::LivePage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_开奖直播"));
    // The channels start at y 16, 149 and 282 and the last ends at 412, so the cover, from 16 to
    // 413, hides all three. It is created after them and therefore lies above them.
    for (int i = 0; i < 3; ++i) {
        auto* c = placed<WebPanel>(this, QStringLiteral("LiveChannel%1").arg(i + 1), {16, 16 + 133 * i, 680, 130});
        c->hide();
        channels_[size_t(i)] = c;
    }
    cover_ = placed<WebPanel>(this, QStringLiteral("CoverPanel"), {16, 16, 680, 397});
    partner_ = placed<WebPanel>(this, QStringLiteral("PartnerPanel"), {16, 429, 930, 200});

    start_ = placed<QPushButton>(this, QStringLiteral("现场直播"), QStringLiteral("StartLive"), {730, 95, 200, 56});
    stop_ = placed<QPushButton>(this, QStringLiteral("停止直播"), QStringLiteral("StopLive"), {730, 186, 200, 56});
    setUrls_ =
        placed<QPushButton>(this, QStringLiteral("设置开奖网址"), QStringLiteral("SetLiveUrls"), {730, 277, 200, 56});

    urlGroup_ = placed<QGroupBox>(this, QStringLiteral("设置开奖网址"), QStringLiteral("UrlGroup"), {16, 11, 680, 402});
    for (int i = 0; i < 3; ++i) {
        placed<QLabel>(urlGroup_, QStringLiteral("开奖网址%1：").arg(i + 1), {}, {24, 36 + 96 * i, 200, 24});
        boxes_[size_t(i)] =
            placed<QLineEdit>(urlGroup_, QStringLiteral("UrlBox%1").arg(i + 1), {24, 62 + 96 * i, 632, 32});
    }
    save_ = placed<QPushButton>(urlGroup_, QStringLiteral("保存"), QStringLiteral("SaveLiveUrls"), {180, 340, 120, 40});
    close_ =
        placed<QPushButton>(urlGroup_, QStringLiteral("关闭"), QStringLiteral("CloseLiveUrls"), {380, 340, 120, 40});
    hint_ = placed<HintLabel>(urlGroup_, QStringLiteral("UrlHint"), {180, 300, 320, 30});

    urlGroup_->hide();

    connect(start_, &QPushButton::clicked, this, &LivePage::startLive);
    connect(stop_, &QPushButton::clicked, this, &LivePage::stopLive);
    connect(setUrls_, &QPushButton::clicked, this, &LivePage::openUrlGroup);
    connect(save_, &QPushButton::clicked, this, &LivePage::saveUrls);
    connect(close_, &QPushButton::clicked, this, &LivePage::closeUrlGroup);
}

// Replaces whatever the boxes hold with the saved addresses, so text typed but not saved would be
// lost by a later call.
void LivePage::fillAddresses()
{
    for (int i = 0; i < 3; ++i)
        boxes_[size_t(i)]->setText(qs(shell_.settings().liveUrls[size_t(i)]));
}

void LivePage::activated()
{
    // Later visits return here, so a pane keeps the page it is on and is not loaded again.
    if (panesPointed_)
        return;
    cover_->setPublisherPage(shell_.publisherUrl(kCoverPagePath));
    partner_->setPublisherPage(shell_.publisherUrl(kPartnerPagePath));
    panesPointed_ = true;
}

// A change made before the first visit is not lost, because activated() asks for the publisher's
// address anew.
void LivePage::settingChanged(SettingId id)
{
    if (id != SettingId::SiteUrl)
        return;
    cover_->followPublisherPage(shell_.publisherUrl(kCoverPagePath));
    partner_->followPublisherPage(shell_.publisherUrl(kPartnerPagePath));
}

void LivePage::setChannelsVisible(bool on)
{
    for (WebPanel* c : channels_)
        c->setVisible(on);
}

void LivePage::startLive()
{
    start_->setEnabled(false);
    setUrls_->setEnabled(false);
    setChannelsVisible(true);
    cover_->hide();
    // Taken from the boxes and not from the settings, so an address typed but not saved is used
    // too.
    for (int i = 0; i < 3; ++i)
        channels_[size_t(i)]->setAddress(channelAddress(boxes_[size_t(i)]->text()));
}

void LivePage::stopLive()
{
    cover_->show();
    start_->setEnabled(true);
    setUrls_->setEnabled(true);
    // The live pages stop; the channels stay under the cover.
    const QUrl coverAddress = cover_->address();
    for (WebPanel* c : channels_)
        c->setAddress(coverAddress);
}

// All three buttons are disabled, because starting or stopping would show the channels or the
// cover in the group's area. closeUrlGroup() enables them again.
void LivePage::openUrlGroup()
{
    urlGroup_->show();
    urlGroup_->raise();
    start_->setEnabled(false);
    stop_->setEnabled(false);
    setUrls_->setEnabled(false);
    setChannelsVisible(false);
    cover_->hide();
}

void LivePage::saveUrls()
{
    std::vector<SettingValue> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(writeText(kLiveUrlSettings[i], u16(boxes_[size_t(i)]->text())));
    std::array<std::u16string, 3> urls;
    // The settings in memory take the text as writeText() made it for the file, so the two agree.
    for (int i = 0; i < 3; ++i)
        urls[size_t(i)] = entries[size_t(i)].entry.value;
    // Holds urls by reference, so it must not be run after this method has returned.
    const auto edit = [&urls](SettingsState& s) { s.liveUrls = urls; };
    if (auto written = shell_.changeSettings({.written = entries, .edit = edit}); !written)
        hint_->showHint(QStringLiteral("保存失败！") + qs(written.error().message));
    else
        hint_->showHint(QStringLiteral("保存成功！＾_＾"));
    // Saving leaves the group open, whether it worked or not; the area behind it stays empty until
    // "关闭".
    setChannelsVisible(false);
    cover_->hide();
}

void LivePage::closeUrlGroup()
{
    // The page always returns to the covered state. The channels stay hidden until the next start,
    // and unsaved text stays in the boxes.
    start_->setEnabled(true);
    stop_->setEnabled(true);
    setUrls_->setEnabled(true);
    urlGroup_->hide();
    urlGroup_->lower();
    cover_->show();
}

} // namespace numpick
