#pragma once
// The picking panel: which Numbers are struck off, which zodiac buttons are
// pressed, which category boxes are ticked, and the 杀码、出码 input. The
// page only shows this state; every click ends up here.
#include "catalogue/catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numpick {

enum class KillState : std::uint8_t { Remaining, Killed };
enum class KillKeepMode : std::uint8_t { Kill, Keep }; // 杀码, 出码

// What the kill/keep box holds when the window opens. It has no digits, so
// applying it as it stands finds no Number.
inline constexpr std::u16string_view kKillKeepHint =
    u"注意：先把号码(两位数)粘贴到这里，执行杀码或出码后，再去杀其他项，否则会冲突。";

// The Numbers a text names: two neighbouring digit characters of the same
// width ("07" or "０７") anywhere, whatever stands around them, so "0102"
// names 01, 10 and 02. The GBK bytes are walked once, one character at a
// time: a full-width digit is never assembled from the halves of two other
// characters.
NumberSet findNumbersInGbk(std::string_view gbk);
NumberSet findNumbers(std::u16string_view text);

class PickingPanel {
public:
    explicit PickingPanel(const CategoryCatalogue& catalogue = CategoryCatalogue::standard());

    const CategoryCatalogue& catalogue() const { return *catalogue_; }
    // Another zodiac year: the boxes keep their places (every year lists the
    // same Categories in the same order) and the kill state stays.
    void setCatalogue(const CategoryCatalogue& catalogue) { catalogue_ = &catalogue; }

    // Kill state of Number n (1..49).
    KillState state(int n) const { return killed_.contains(n) ? KillState::Killed : KillState::Remaining; }
    bool isRemaining(int n) const { return isNumber(n) && !killed_.contains(n); }
    NumberSet remaining() const { return killed_.complement(); }
    NumberSet killed() const { return killed_; }

    // Zodiac button k (1..12): pressed, and its caption grey rather than
    // black.
    bool zodiacPressed(int k) const { return bit(pressed_, k); }
    bool captionGrey(int k) const { return bit(grey_, k); }

    // Category boxes, indexed like catalogue().panelCategories().
    int categoryCount() const { return int(ticked_.size()); }
    // -1 when the key has no box on the panel.
    int categoryIndex(std::u16string_view key) const;
    bool ticked(int index) const { return index >= 0 && index < categoryCount() && ticked_[size_t(index)]; }
    bool ticked(std::u16string_view key) const { return ticked(categoryIndex(key)); }

    // The count of remaining Numbers as of the last refreshCount().
    int remainingCount() const { return remainingCount_; }

    // A click on a Number: killed ⇄ remaining.
    void toggleNumber(int n);
    // A click on zodiac button k: it flips, then kills or restores its
    // column.
    void toggleZodiac(int k);
    // The user ticks or unticks a box. Ticking kills its members and presses
    // the zodiac buttons of the columns it covers whole; unticking restores
    // every member, whatever else killed it, and releases those buttons. A
    // box already in that state does not fire, so nothing happens.
    void setCategory(int index, bool ticked);
    // False when the key has no box on the panel.
    bool setCategory(std::u16string_view key, bool ticked);
    // "复　位": every Number remaining, every box unticked (without running
    // setCategory), every zodiac button released with a black caption. The
    // kill/keep input is left as it is.
    void resetPanel();
    // The panel timer's tick: recounts the remaining Numbers.
    int refreshCount();

    void kill(int n) { killed_.insert(n); }
    void restore(int n) { killed_.erase(n); }

    // The 杀码、出码 group: box text, mode and 累计.
    const std::u16string& killKeepText() const { return killKeepText_; }
    void setKillKeepText(std::u16string text) { killKeepText_ = std::move(text); }
    KillKeepMode killKeepMode() const { return mode_; }
    void setKillKeepMode(KillKeepMode mode) { mode_ = mode; }
    bool accumulate() const { return accumulate_; }
    void setAccumulate(bool on) { accumulate_ = on; }

    // "确定": applies the box text in the current mode. Boxes and zodiac
    // buttons keep their states even where the pictures no longer match.
    void applyKillKeep();
    // Without 累计 the text alone decides (杀码: exactly the found Numbers
    // killed; 出码: exactly those remaining); with 累计 it only adds kills
    // (杀码) or only brings Numbers back (出码).
    void applyKillKeep(NumberSet found, KillKeepMode mode, bool accumulate);
    // The memo's "show in panel": the selection becomes the box text and is
    // applied as 出码, with 累计 as the user left it.
    void showInPanel(std::u16string_view selectedText);

private:
    static bool bit(std::uint16_t bits, int k) { return k >= 1 && k <= 12 && (bits >> (k - 1) & 1u); }
    void setZodiac(int k, bool pressed);

    const CategoryCatalogue* catalogue_;
    NumberSet killed_;
    std::uint16_t pressed_ = 0;
    std::uint16_t grey_ = 0;
    std::vector<bool> ticked_;
    int remainingCount_ = kNumberCount;
    std::u16string killKeepText_{kKillKeepHint};
    KillKeepMode mode_ = KillKeepMode::Kill;
    bool accumulate_ = false;
};

} // namespace numpick
