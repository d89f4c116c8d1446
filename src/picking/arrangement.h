#pragma once
// Where everything stands on the picking page (964 × 644). Controls inside a
// group box are placed relative to that box. The page renders these tables;
// nothing else decides a position.
#include "catalogue/catalogue.h"

#include <array>
#include <string_view>

namespace numpick {

// Which arrangement the panel has: by number (01 02 03 ...) or by zodiac.
enum class PanelLayout { Number, Zodiac };

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr int kPanelButtonSize = 36;
inline constexpr int kCategoryBoxHeight = 24;

// Column positions 0..11 from the left.
constexpr int columnLeft(int position)
{
    return 20 + 42 * position;
}
// The column position zodiac column k (1..12) takes: 01 at the left by
// number, 12 (鼠 in 2019) at the left by zodiac.
constexpr int columnPosition(PanelLayout layout, int k)
{
    return layout == PanelLayout::Number ? k - 1 : 12 - k;
}

constexpr Rect zodiacButtonRect(PanelLayout layout, int k)
{
    return {columnLeft(columnPosition(layout, k)), 10, kPanelButtonSize, kPanelButtonSize};
}
// A column's members stand at tops 48, 86, 124, 162 and (49 only) 200.
constexpr Rect numberButtonRect(PanelLayout layout, int n)
{
    return {columnLeft(columnPosition(layout, zodiacIndexOf(n))), 48 + 38 * ((n - 1) / 12), kPanelButtonSize,
            kPanelButtonSize};
}
// The copy button, the reset button and the count label share the row of 49
// and fill the part of it that 49 leaves free.
constexpr Rect copyButtonRect(PanelLayout layout)
{
    return {layout == PanelLayout::Number ? 282 : 20, 203, 130, 30};
}
constexpr Rect resetButtonRect(PanelLayout layout)
{
    return {layout == PanelLayout::Number ? 418 : 156, 203, 100, 30};
}
constexpr Rect countLabelRect(PanelLayout layout)
{
    return {layout == PanelLayout::Number ? 104 : 272, 200, 120, 36};
}

// The combinations button takes the free stretch of the same row between
// the count label and the copy button (by number) or 49 (by zodiac).
constexpr Rect combinationsButtonRect(PanelLayout layout)
{
    return {layout == PanelLayout::Number ? 226 : 410, 203, 54, 30};
}

inline constexpr Rect kWebPanelRect{542, 13, 400, 220};
inline constexpr Rect kSeparatorRect{20, 240, 923, 4};
// Under the lowest groups (their bottoms at 628, the kill/keep group's
// grown one too), above the page's edge at 644.
inline constexpr Rect kYearHintRect{20, 628, 923, 16};

struct GroupBoxPlace {
    std::u16string_view caption;
    Rect rect;
};
inline constexpr int kKillKeepGroup = 9;
inline constexpr std::array<GroupBoxPlace, 14> kGroupBoxes = {{
    {u"杀大小尾、尾数", {20, 250, 300, 98}},
    {u"杀合数", {20, 352, 300, 98}},
    {u"杀大小、半波", {20, 454, 300, 72}},
    {u"杀半头", {20, 530, 300, 98}},
    {u"杀合尾", {332, 250, 300, 72}},
    {u"杀五行", {332, 326, 300, 72}},
    {u"杀单双、家野、半单双", {332, 402, 300, 72}},
    {u"杀波色、头数（门数）", {332, 478, 300, 72}},
    {u"杀阴阳肖、吉凶肖、单双笔画肖", {332, 554, 300, 74}},
    {u"杀码、出码", {643, 250, 300, 72}},
    {u"杀段数、天地肖、前后肖", {643, 326, 300, 72}},
    {u"杀模三、模四", {643, 402, 300, 72}},
    {u"杀模六", {643, 478, 300, 72}},
    {u"杀模七", {643, 554, 300, 74}},
}};

// One category box: key, group (index into kGroupBoxes), left, top, width;
// every box is kCategoryBoxHeight high.
struct CategoryBoxPlace {
    std::u16string_view key;
    int group;
    int x;
    int y;
    int width;
    constexpr Rect rect() const { return {x, y, width, kCategoryBoxHeight}; }
};
inline constexpr std::array<CategoryBoxPlace, 120> kCategoryBoxPlaces = {{
    // 杀大小尾、尾数
    {u"大尾", 0, 8, 16, 80},
    {u"小尾", 0, 92, 16, 80},
    {u"尾0", 0, 8, 42, 54},
    {u"尾1", 0, 66, 42, 54},
    {u"尾2", 0, 124, 42, 54},
    {u"尾3", 0, 182, 42, 54},
    {u"尾4", 0, 240, 42, 54},
    {u"尾5", 0, 8, 68, 54},
    {u"尾6", 0, 66, 68, 54},
    {u"尾7", 0, 124, 68, 54},
    {u"尾8", 0, 182, 68, 54},
    {u"尾9", 0, 240, 68, 54},
    // 杀合数
    {u"合单", 1, 8, 16, 56},
    {u"合双", 1, 68, 16, 56},
    {u"合大", 1, 128, 16, 56},
    {u"合小", 1, 188, 16, 56},
    {u"合13", 1, 248, 16, 44},
    {u"合1", 1, 8, 42, 44},
    {u"合2", 1, 56, 42, 44},
    {u"合3", 1, 104, 42, 44},
    {u"合4", 1, 152, 42, 44},
    {u"合5", 1, 200, 42, 44},
    {u"合6", 1, 248, 42, 44},
    {u"合7", 1, 8, 68, 44},
    {u"合8", 1, 56, 68, 44},
    {u"合9", 1, 104, 68, 44},
    {u"合10", 1, 152, 68, 44},
    {u"合11", 1, 200, 68, 44},
    {u"合12", 1, 248, 68, 44},
    // 杀大小、半波
    {u"大", 2, 12, 16, 64},
    {u"红单", 2, 82, 16, 64},
    {u"蓝单", 2, 152, 16, 64},
    {u"绿单", 2, 222, 16, 64},
    {u"小", 2, 12, 42, 64},
    {u"红双", 2, 82, 42, 64},
    {u"蓝双", 2, 152, 42, 64},
    {u"绿双", 2, 222, 42, 64},
    // 杀半头
    {u"0头单", 3, 12, 16, 64},
    {u"0头双", 3, 82, 16, 64},
    {u"1头单", 3, 152, 16, 64},
    {u"1头双", 3, 222, 16, 64},
    {u"2头单", 3, 12, 42, 64},
    {u"2头双", 3, 82, 42, 64},
    {u"3头单", 3, 152, 42, 64},
    {u"3头双", 3, 222, 42, 64},
    {u"4头单", 3, 12, 68, 64},
    {u"4头双", 3, 82, 68, 64},
    // 杀合尾
    {u"0合尾", 4, 8, 16, 54},
    {u"1合尾", 4, 66, 16, 54},
    {u"2合尾", 4, 124, 16, 54},
    {u"3合尾", 4, 182, 16, 54},
    {u"4合尾", 4, 240, 16, 54},
    {u"5合尾", 4, 8, 42, 54},
    {u"6合尾", 4, 66, 42, 54},
    {u"7合尾", 4, 124, 42, 54},
    {u"8合尾", 4, 182, 42, 54},
    {u"9合尾", 4, 240, 42, 54},
    // 杀五行
    {u"金号", 5, 8, 16, 44},
    {u"木号", 5, 56, 16, 44},
    {u"水号", 5, 104, 16, 44},
    {u"火号", 5, 152, 16, 44},
    {u"土号", 5, 200, 16, 44},
    {u"金肖", 5, 8, 42, 44},
    {u"木肖", 5, 56, 42, 44},
    {u"水肖", 5, 104, 42, 44},
    {u"火肖", 5, 152, 42, 44},
    {u"土肖", 5, 200, 42, 44},
    // 杀单双、家野、半单双
    {u"单", 6, 12, 16, 64},
    {u"双", 6, 82, 16, 64},
    {u"家畜", 6, 152, 16, 64},
    {u"野兽", 6, 222, 16, 64},
    {u"小单", 6, 12, 42, 64},
    {u"小双", 6, 82, 42, 64},
    {u"大单", 6, 152, 42, 64},
    {u"大双", 6, 222, 42, 64},
    // 杀波色、头数（门数）
    {u"红波", 7, 12, 16, 64},
    {u"蓝波", 7, 82, 16, 64},
    {u"绿波", 7, 152, 16, 64},
    {u"0头", 7, 222, 16, 64},
    {u"1头", 7, 12, 42, 64},
    {u"2头", 7, 82, 42, 64},
    {u"3头", 7, 152, 42, 64},
    {u"4头", 7, 222, 42, 64},
    // 杀阴阳肖、吉凶肖、单双笔画肖
    {u"阴肖", 8, 12, 16, 64},
    {u"阳肖", 8, 82, 16, 64},
    {u"吉肖", 8, 152, 16, 64},
    {u"凶肖", 8, 222, 16, 64},
    {u"单笔画生肖", 8, 12, 42, 134},
    {u"双笔画生肖", 8, 152, 42, 134},
    // 杀段数、天地肖、前后肖
    {u"1段", 10, 8, 16, 44},
    {u"2段", 10, 56, 16, 44},
    {u"3段", 10, 104, 16, 44},
    {u"4段", 10, 152, 16, 44},
    {u"5段", 10, 200, 16, 44},
    {u"6段", 10, 248, 16, 44},
    {u"7段", 10, 8, 42, 44},
    {u"天肖", 10, 56, 42, 56},
    {u"地肖", 10, 116, 42, 56},
    {u"前肖", 10, 177, 42, 56},
    {u"后肖", 10, 237, 42, 56},
    // 杀模三、模四
    {u"3余0", 11, 12, 16, 64},
    {u"3余1", 11, 82, 16, 64},
    {u"3余2", 11, 152, 16, 64},
    {u"4余0", 11, 12, 42, 64},
    {u"4余1", 11, 82, 42, 64},
    {u"4余2", 11, 152, 42, 64},
    {u"4余3", 11, 222, 42, 64},
    // 杀模六
    {u"6余0", 12, 24, 15, 64},
    {u"6余1", 12, 118, 15, 64},
    {u"6余2", 12, 212, 15, 64},
    {u"6余3", 12, 24, 41, 64},
    {u"6余4", 12, 118, 41, 64},
    {u"6余5", 12, 212, 41, 64},
    // 杀模七
    {u"7余0", 13, 12, 16, 64},
    {u"7余1", 13, 82, 16, 64},
    {u"7余2", 13, 152, 16, 64},
    {u"7余3", 13, 12, 42, 64},
    {u"7余4", 13, 82, 42, 64},
    {u"7余5", 13, 152, 42, 64},
    {u"7余6", 13, 222, 42, 64},
}};

static_assert(kCategoryBoxPlaces.back().key == u"7余6", "every box has its place");

constexpr const CategoryBoxPlace* categoryBoxPlace(std::u16string_view key)
{
    for (const CategoryBoxPlace& p : kCategoryBoxPlaces)
        if (p.key == key)
            return &p;
    return nullptr;
}

// The two labels beside the five-element boxes of 杀五行.
inline constexpr Rect kElementNumberLabelRect{248, 16, 48, 24}; // "(号码)"
inline constexpr Rect kElementAnimalLabelRect{248, 42, 48, 24}; // "(生肖)"

// Inside the 杀码、出码 group.
inline constexpr Rect kKillRadioRect{6, 12, 64, 24};
inline constexpr Rect kKeepRadioRect{76, 12, 64, 24};
inline constexpr Rect kAccumulateRect{146, 12, 64, 24};
inline constexpr Rect kKillKeepBoxRect{6, 36, 228, 30};
inline constexpr Rect kApplyButtonRect{240, 36, 50, 30};
// The free end of the group's first row, beside 累计, level with it: in the
// coloured looks the group's frame runs along y = 10.
inline constexpr Rect kAddToBetsButtonRect{214, 12, 78, 23};
// While the box has the focus the group grows over the boxes below it.
inline constexpr int kKillKeepGroupHeight = 72;
inline constexpr int kKillKeepGroupFocusHeight = 378;
inline constexpr int kKillKeepBoxHeight = 34;
inline constexpr int kKillKeepBoxFocusHeight = 335;

} // namespace numpick
