/*
 * Turns pasted text into a set of Numbers and keeps the panel's kill state. Clicks on Numbers,
 * zodiac buttons and category boxes, and the text input, all change one shared set, killed_, while
 * the button and box flags record the controls' own states. Nothing records which control killed a
 * Number, so the last action on it wins. A change to killed_ leaves the stored count alone until
 * refreshCount() runs.
 */
#include "picking/panel.h"

#include "platform/text.h"

namespace numpick {
namespace {

// Digit value of one GBK character: 0..9 half-width, 10..19 full-width
// (A3 B0..A3 B9), -1 for anything else.
constexpr int kNoDigit = -1;

// Numbers 1..49 as bits of a two-digit value 0..99.
constexpr std::uint64_t pairBit(int value)
{
    // 00 and 50..99 give 0, so OR-ing them in adds nothing; 07 gives bit 7.
    return value >= 1 && value <= kNumberCount ? std::uint64_t(1) << value : 0;
}

} // namespace

NumberSet findNumbersInGbk(std::string_view gbk)
{
    std::uint64_t found = 0;
    int previous = kNoDigit;
    const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
    const auto* end = p + gbk.size();
    while (p < end) {
        int digit = kNoDigit;
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b >= '0' && b <= '9')
                digit = b - '0';
            ++p;
        } else if (b == 0x80 || b == 0xFF || p + 1 == end) {
            // Not a lead byte: a character of its own.
            ++p;
        } else {
            // The offset of 10 lets the width travel with the value: ０７ arrives as 10 then 17, and
            // the % 10 below makes 0 * 10 + 7.
            if (b == 0xA3 && p[1] >= 0xB0 && p[1] <= 0xB9)
                digit = 10 + (p[1] - 0xB0);
            p += 2;
        }
        // A pair counts only when both digits have the same width.
        if (digit != kNoDigit && previous != kNoDigit && (digit >= 10) == (previous >= 10))
            found |= pairBit(previous % 10 * 10 + digit % 10);
        // Any other character stores kNoDigit here, so "0 7" with a space between names nothing.
        previous = digit;
    }
    return NumberSet::fromMask(found);
}

NumberSet findNumbers(std::u16string_view text)
{
    return findNumbersInGbk(toGbk(text));
}

PickingPanel::PickingPanel(const CategoryCatalogue& catalogue)
    : catalogue_(&catalogue),
      ticked_(catalogue.panelCategories().size(), false)
{
}

int PickingPanel::categoryIndex(std::u16string_view key) const
{
    const auto& categories = catalogue_->panelCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i]->key == key)
            return int(i);
    return -1;
}

void PickingPanel::setZodiac(int k, bool pressed)
{
    if (k < 1 || k > 12)
        return;
    // Button 1 is bit 0 and button 12 is bit 11, the layout bit() reads.
    const auto b = std::uint16_t(1u << (k - 1));
    if (pressed) {
        pressed_ |= b;
        grey_ |= b;
    } else {
        pressed_ &= std::uint16_t(~b);
        grey_ &= std::uint16_t(~b);
    }
}

void PickingPanel::toggleNumber(int n)
{
    if (!isNumber(n))
        return;
    if (killed_.contains(n))
        restore(n);
    else
        kill(n);
}

void PickingPanel::toggleZodiac(int k)
{
    if (k < 1 || k > 12)
        return;
    const bool pressed = !zodiacPressed(k);
    setZodiac(k, pressed);
    const NumberSet column = catalogue_->zodiacColumn(k);
    killed_ = pressed ? killed_ | column : killed_ - column;
}

void PickingPanel::setCategory(int index, bool ticked)
{
    if (index < 0 || index >= categoryCount() || ticked_[size_t(index)] == ticked)
        return;
    ticked_[size_t(index)] = ticked;
    // The index was checked against ticked_, sized at construction, so a catalogue set later must
    // list as many categories.
    const Category& c = *catalogue_->panelCategories()[size_t(index)];
    for (int k : c.columns())
        setZodiac(k, ticked);
    killed_ = ticked ? killed_ | c.members : killed_ - c.members;
}

bool PickingPanel::setCategory(std::u16string_view key, bool ticked)
{
    const int index = categoryIndex(key);
    if (index < 0)
        return false;
    setCategory(index, ticked);
    return true;
}

void PickingPanel::resetPanel()
{
    pressed_ = 0;
    // A released button with a grey caption would claim its column is still
    // struck off; the captions go black with the release.
    grey_ = 0;
    ticked_.assign(ticked_.size(), false);
    killed_ = NumberSet();
}

int PickingPanel::refreshCount()
{
    remainingCount_ = remaining().size();
    return remainingCount_;
}

void PickingPanel::applyKillKeep()
{
    applyKillKeep(findNumbers(killKeepText_), mode_, accumulate_);
}

void PickingPanel::applyKillKeep(NumberSet found, KillKeepMode mode, bool accumulate)
{
    // Without accumulate an empty found set still acts: Kill restores every Number, Keep kills all
    // 49.
    if (accumulate)
        killed_ = mode == KillKeepMode::Kill ? killed_ | found : killed_ - found;
    else
        killed_ = mode == KillKeepMode::Kill ? found : found.complement();
}

void PickingPanel::showInPanel(std::u16string_view selectedText)
{
    killKeepText_ = std::u16string(selectedText);
    // The mode stays Keep afterwards, so a later applyKillKeep() uses it too.
    mode_ = KillKeepMode::Keep;
    applyKillKeep();
}

} // namespace numpick
