#pragma once
// 开奖直播: three live channels with the user's own addresses
// (section 开奖网址), a cover over them while not live, and the publisher's
// partner pane below.
#include "widgets/page.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace numpick {

class HintLabel;
class WebPanel;

class LivePage : public Page {
    Q_OBJECT
public:
    explicit LivePage(AppShell& shell, QWidget* parent = nullptr);
    void startUpStep(StartUpStep step) override
    {
        if (step == StartUpStep::LoadSettings)
            fillAddresses();
    }
    // First visit: the cover and partner panes get the publisher's pages.
    void activated() override;
    // A new web site reaches the panes already pointed at their pages.
    void settingChanged(SettingId id) override;
    // Start-up: the address boxes take 网址1..网址3.
    void fillAddresses();

    WebPanel* channel(int i) const { return channels_[size_t(i)]; }
    WebPanel* cover() const { return cover_; }
    WebPanel* partner() const { return partner_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* setUrlsButton() const { return setUrls_; }
    QGroupBox* urlGroup() const { return urlGroup_; }
    QLineEdit* urlBox(int i) const { return boxes_[size_t(i)]; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }
    HintLabel* urlHint() const { return hint_; }

private:
    void startLive();
    void stopLive();
    void openUrlGroup();
    void saveUrls();
    void closeUrlGroup();
    void setChannelsVisible(bool on);

    std::array<WebPanel*, 3> channels_{};
    WebPanel* cover_;
    WebPanel* partner_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* setUrls_;
    QGroupBox* urlGroup_;
    std::array<QLineEdit*, 3> boxes_{};
    QPushButton* save_;
    QPushButton* close_;
    HintLabel* hint_;
    // The cover and partner panes get their pages at the first visit of a
    // run only.
    bool panesPointed_ = false;
};

} // namespace numpick
