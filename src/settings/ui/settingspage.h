#pragma once
// 软件设置: the boxes that hold the running program's settings, the two
// buttons that write them, the program's version, and under them the
// lotteries (lotterygroup.h).
#include "settings/settings.h"
#include "widgets/page.h"

#include <QTimer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace numpick {

class HintLabel;
class LotteryGroup;

class SettingsPage : public Page {
    Q_OBJECT
public:
    explicit SettingsPage(AppShell& shell, QWidget* parent = nullptr);
    void startUpStep(StartUpStep step) override
    {
        if (step == StartUpStep::LoadSettings)
            syncFromState();
    }
    QWidget* focusTarget() override;
    // Any page may change a setting through the shell's door (the history
    // page switches the new year convention): the boxes follow.
    void settingChanged(SettingId) override { syncFromState(); }
    // Shows the boxes of the shell's settings without running any handler.
    void syncFromState();

    QCheckBox* styleBox(ThemeStyle s) const { return styles_[size_t(s)]; }
    QCheckBox* alwaysOnTopBox() const { return onTop_; }
    QCheckBox* zodiacLayoutBox() const { return zodiac_; }
    QCheckBox* numberLayoutBox() const { return number_; }
    QCheckBox* onlyNumbersBox() const { return onlyNumbers_; }
    QCheckBox* detailedBox() const { return detailed_; }
    QCheckBox* bracketBox() const { return brackets_; }
    QSpinBox* yearBox() const { return year_; }
    QComboBox* newYearBox() const { return newYear_; }
    QLineEdit* siteBox() const { return site_; }
    HintLabel* hint() const { return hint_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* restoreButton() const { return restore_; }

    void save();
    void restore();

    // A pause this long in typing the web site applies it, when it is a
    // whole address.
    static constexpr int kSitePauseMs = 1000;

private:
    // The typed web site becomes the setting (Enter, focus gone, a pause).
    void applySite();
    // 官方网站 as typed so far.
    void showSite();
    void styleClicked(ThemeStyle s, bool ticked);
    void layoutClicked(bool zodiacBox, bool ticked);
    void chooseStyle(ThemeStyle s);
    void chooseLayout(PanelLayout layout);
    // A box's change, through the shell's door for this run.
    void edit(SettingId id, std::function<void(SettingsState&)> change);

    QCheckBox* onTop_;
    std::array<QCheckBox*, 4> styles_{};
    QCheckBox* zodiac_;
    QCheckBox* number_;
    QCheckBox* onlyNumbers_;
    QCheckBox* detailed_;
    QCheckBox* brackets_;
    QSpinBox* year_;
    QComboBox* newYear_;
    QLineEdit* site_;
    QGroupBox* info_;
    QLabel* siteLink_;
    QPushButton* save_;
    QPushButton* restore_;
    LotteryGroup* lotteries_;
    HintLabel* hint_;
    QTimer siteTimer_;
    bool sitePending_ = false; // typed, not yet the setting
};

} // namespace numpick
