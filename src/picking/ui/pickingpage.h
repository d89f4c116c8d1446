#pragma once
// 挑码 (the first page): the 12 zodiac buttons over the 49 Number buttons, the 120
// category boxes in their group boxes, the kill/keep input and the copy and
// reset buttons. The page draws what the PickingPanel holds; every handler
// runs one panel operation and then redraws.
#include "picking/arrangement.h"
#include "picking/panel.h"
#include "picking/ui/panelwidgets.h"
#include "widgets/page.h"

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace numpick {

class WebPanel;

class PickingPage : public Page {
    Q_OBJECT
public:
    explicit PickingPage(AppShell& shell, QWidget* parent = nullptr);
    void startUpStep(StartUpStep step) override;
    void settingChanged(SettingId id) override;
    void catalogueChanged() override;
    void activated() override;
    void receive(HandOff kind, const QString& text) override;

    QWidget* focusTarget() override;

    PickingPanel& panel() { return panel_; }
    const PickingPanel& panel() const { return panel_; }

    // The 100 ms panel tick.
    void refreshCount();
    void windowEvent(WindowEvent event) override
    {
        if (event == WindowEvent::RefreshTick)
            refreshCount();
    }
    std::optional<NumberSet> answer(NumbersQuery query) const override
    {
        if (query == NumbersQuery::Struck)
            return panel_.killed();
        return std::nullopt;
    }
    // Move the zodiac and Number buttons to their columns and the copy
    // button, reset button and count label along the bottom row; nothing
    // else changes.
    void applyZodiacLayout() { applyLayout(PanelLayout::Zodiac); }
    void applyNumberLayout() { applyLayout(PanelLayout::Number); }
    void applyLayout(PanelLayout layout);
    PanelLayout layout() const { return layout_; }

    // Sets the tool tips of the 120 category boxes, and of the history and
    // settings controls that already exist; later calls change nothing.
    void registerTips();
    WebPanel* webPanel() const { return webPanel_; }
    // Rebuilds captions and tips for another zodiac year.
    void setCatalogue(const CategoryCatalogue& catalogue);
    bool tipsRegistered() const { return tipsRegistered_; }

    // The memo's "show in panel".
    void showInPanel(const QString& text);
    // "复制剩余号码": clipboard, then the memo question.
    void copyRemaining();
    void resetPanel();
    void applyKillKeep();
    // "组合": the combinations dialog over the remaining Numbers.
    void openCombinations();
    // "加入投注": the remaining Numbers as 特码 or 平码 units, handed to the
    // saved bets once the issue, play and stake are asked.
    void addRemainingToBets();

    NumberButton* numberButton(int n) const { return numbers_[size_t(n - 1)]; }
    QPushButton* zodiacButton(int k) const { return zodiacs_[size_t(k - 1)]; }
    QCheckBox* categoryBox(int index) const { return boxes_[size_t(index)]; }
    QLabel* countLabel() const { return countLabel_; }
    QPlainTextEdit* killKeepBox() const { return killKeepBox_; }
    QGroupBox* killKeepGroup() const { return killKeepGroup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPanel();
    void buildGroups();
    void buildKillKeep(QGroupBox* group);
    void sync();
    void syncNumbers();
    // The note while the catalogue year is not today's lottery year.
    void showYearHint();

    PickingPanel panel_;
    PanelLayout layout_ = PanelLayout::Number;
    bool tipsRegistered_ = false;
    std::array<NumberButton*, 49> numbers_{};
    std::array<QPushButton*, 12> zodiacs_{};
    std::vector<QCheckBox*> boxes_;
    QLabel* countLabel_ = nullptr;
    QLabel* yearHint_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* combinationsButton_ = nullptr;
    QPushButton* betsButton_ = nullptr;
    QGroupBox* killKeepGroup_ = nullptr;
    QPlainTextEdit* killKeepBox_ = nullptr;
    QRadioButton* killRadio_ = nullptr;
    QRadioButton* keepRadio_ = nullptr;
    QCheckBox* accumulateBox_ = nullptr;
    WebPanel* webPanel_ = nullptr;
};

} // namespace numpick
