#pragma once
// The 115 item words of the statistics counter, in the order they are
// expanded, and the 20 families they are reported in.
#include "catalogue/catalogue.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace numpick {

struct ItemKeyword {
    std::u16string_view word;
    std::u16string_view categoryKey; // the Category of the same meaning; empty for the animals
    int step; // row of the expansion order, 1..19
};

inline constexpr int kItemKeywordCount = 115;

// Binding order: a word that contains another item word stands before it,
// and this order alone decides how run-together words are read.
inline constexpr std::array<ItemKeyword, kItemKeywordCount> kItemKeywords = {{
    {u"鼠", u"", 1},          {u"牛", u"", 1},          {u"虎", u"", 1},          {u"兔", u"", 1},
    {u"龙", u"", 1},          {u"蛇", u"", 1},          {u"马", u"", 1},          {u"羊", u"", 1},
    {u"猴", u"", 1},          {u"鸡", u"", 1},          {u"狗", u"", 1},          {u"猪", u"", 1},
    {u"金", u"金号", 2},      {u"木", u"木号", 2},      {u"水", u"水号", 2},      {u"火", u"火号", 2},
    {u"土", u"土号", 2},      {u"0尾", u"尾0", 3},      {u"1尾", u"尾1", 3},      {u"2尾", u"尾2", 3},
    {u"3尾", u"尾3", 3},      {u"4尾", u"尾4", 3},      {u"5尾", u"尾5", 3},      {u"6尾", u"尾6", 3},
    {u"7尾", u"尾7", 3},      {u"8尾", u"尾8", 3},      {u"9尾", u"尾9", 3},      {u"红双", u"红双", 4},
    {u"红单", u"红单", 4},    {u"蓝双", u"蓝双", 4},    {u"蓝单", u"蓝单", 4},    {u"绿双", u"绿双", 4},
    {u"绿单", u"绿单", 4},    {u"红", u"红波", 5},      {u"绿", u"绿波", 5},      {u"蓝", u"蓝波", 5},
    {u"大单", u"大单", 6},    {u"小单", u"小单", 6},    {u"大双", u"大双", 6},    {u"小双", u"小双", 6},
    {u"大尾", u"大尾", 7},    {u"小尾", u"小尾", 7},    {u"合单", u"合单", 8},    {u"合双", u"合双", 8},
    {u"合大", u"合大", 8},    {u"合小", u"合小", 8},    {u"大", u"大", 9},        {u"小", u"小", 9},
    {u"0合尾", u"0合尾", 10}, {u"1合尾", u"1合尾", 10}, {u"2合尾", u"2合尾", 10}, {u"3合尾", u"3合尾", 10},
    {u"4合尾", u"4合尾", 10}, {u"5合尾", u"5合尾", 10}, {u"6合尾", u"6合尾", 10}, {u"7合尾", u"7合尾", 10},
    {u"8合尾", u"8合尾", 10}, {u"9合尾", u"9合尾", 10}, {u"11合", u"合11", 11},   {u"12合", u"合12", 11},
    {u"13合", u"合13", 11},   {u"1合", u"合1", 12},     {u"2合", u"合2", 12},     {u"3合", u"合3", 12},
    {u"4合", u"合4", 12},     {u"5合", u"合5", 12},     {u"6合", u"合6", 12},     {u"7合", u"合7", 12},
    {u"8合", u"合8", 12},     {u"9合", u"合9", 12},     {u"10合", u"合10", 13},   {u"0头单", u"0头单", 14},
    {u"1头单", u"1头单", 14}, {u"2头单", u"2头单", 14}, {u"3头单", u"3头单", 14}, {u"4头单", u"4头单", 14},
    {u"0头双", u"0头双", 15}, {u"1头双", u"1头双", 15}, {u"2头双", u"2头双", 15}, {u"3头双", u"3头双", 15},
    {u"4头双", u"4头双", 15}, {u"0头", u"0头", 16},     {u"1头", u"1头", 16},     {u"2头", u"2头", 16},
    {u"3头", u"3头", 16},     {u"4头", u"4头", 16},     {u"单", u"单", 17},       {u"双", u"双", 17},
    {u"1段", u"1段", 18},     {u"2段", u"2段", 18},     {u"3段", u"3段", 18},     {u"4段", u"4段", 18},
    {u"5段", u"5段", 18},     {u"6段", u"6段", 18},     {u"7段", u"7段", 18},     {u"3余0", u"3余0", 19},
    {u"3余1", u"3余1", 19},   {u"3余2", u"3余2", 19},   {u"4余0", u"4余0", 19},   {u"4余1", u"4余1", 19},
    {u"4余2", u"4余2", 19},   {u"4余3", u"4余3", 19},   {u"6余0", u"6余0", 19},   {u"6余1", u"6余1", 19},
    {u"6余2", u"6余2", 19},   {u"6余3", u"6余3", 19},   {u"6余4", u"6余4", 19},   {u"6余5", u"6余5", 19},
    {u"7余0", u"7余0", 19},   {u"7余1", u"7余1", 19},   {u"7余2", u"7余2", 19},   {u"7余3", u"7余3", 19},
    {u"7余4", u"7余4", 19},   {u"7余5", u"7余5", 19},   {u"7余6", u"7余6", 19},
}};

inline constexpr const std::array<ItemKeyword, kItemKeywordCount>& itemKeywords()
{
    return kItemKeywords;
}

// The index of a word in the expansion order, or -1.
int itemKeywordIndex(std::u16string_view word);
// The Category of the same meaning in the catalogue; the animals have none.
const Category* itemCategory(const CategoryCatalogue& catalogue, const ItemKeyword& keyword);
// The members of an item word in the catalogue's year (猪 = 01 13 25 37 49
// in 2019).
NumberSet itemMembers(const CategoryCatalogue& catalogue, const ItemKeyword& keyword);
// " 10 20 30 40 ": a space, the members with single spaces, a space.
std::u16string numberExpansion(NumberSet members);

struct ItemFamily {
    std::u16string_view title;
    std::span<const std::u16string_view> items; // in report order
    bool halfWidth; // WorkText built with toHalfWidth
    std::span<const std::u16string_view> removed; // removed first, in this order
    // Counted after the removals, then removed themselves before the other
    // items are counted (合数: 11合 12合 13合 before 1合 .. 10合).
    std::span<const std::u16string_view> staged;
};

inline constexpr int kItemFamilyCount = 20;

namespace vocab {
using W = std::u16string_view;
inline constexpr W kZodiac[] = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇", u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
inline constexpr W kElements[] = {u"金", u"木", u"水", u"火", u"土"};
inline constexpr W kTails[] = {u"0尾", u"1尾", u"2尾", u"3尾", u"4尾", u"5尾", u"6尾", u"7尾", u"8尾", u"9尾"};
// Counted 红 蓝 绿, reported 红 绿 蓝; the counts do not depend on the order.
inline constexpr W kWaves[] = {u"红", u"绿", u"蓝"};
inline constexpr W kHalfWaves[] = {u"红单", u"红双", u"蓝单", u"蓝双", u"绿单", u"绿双"};
inline constexpr W kParity[] = {u"单", u"双"};
inline constexpr W kParityRemoved[] = {u"红单",  u"红双",  u"蓝单",  u"蓝双",  u"绿单",  u"绿双",  u"大单",  u"大双",
                                       u"小单",  u"小双",  u"合单",  u"合双",  u"0头单", u"1头单", u"2头单", u"3头单",
                                       u"4头单", u"0头双", u"1头双", u"2头双", u"3头双", u"4头双"};
inline constexpr W kSize[] = {u"大", u"小"};
inline constexpr W kSizeRemoved[] = {u"大单", u"大双", u"小单", u"小双", u"大尾", u"小尾", u"合大", u"合小"};
inline constexpr W kHalfParity[] = {u"大单", u"小单", u"大双", u"小双"};
inline constexpr W kTailSizes[] = {u"大尾", u"小尾"};
inline constexpr W kSumParity[] = {u"合单", u"合双"};
inline constexpr W kSumSize[] = {u"合大", u"合小"};
inline constexpr W kSums[] = {u"1合", u"2合", u"3合",  u"4合",  u"5合",  u"6合", u"7合",
                              u"8合", u"9合", u"10合", u"11合", u"12合", u"13合"};
inline constexpr W kSumTails[] = {u"0合尾", u"1合尾", u"2合尾", u"3合尾", u"4合尾",
                                  u"5合尾", u"6合尾", u"7合尾", u"8合尾", u"9合尾"};
inline constexpr W kSumsStaged[] = {u"11合", u"12合", u"13合"};
inline constexpr W kHeads[] = {u"0头", u"1头", u"2头", u"3头", u"4头"};
inline constexpr W kHeadsRemoved[] = {u"0头单", u"1头单", u"2头单", u"3头单", u"4头单",
                                      u"0头双", u"1头双", u"2头双", u"3头双", u"4头双"};
inline constexpr W kHalfHeads[] = {u"0头单", u"0头双", u"1头单", u"1头双", u"2头单",
                                   u"2头双", u"3头单", u"3头双", u"4头单", u"4头双"};
inline constexpr W kSegments[] = {u"1段", u"2段", u"3段", u"4段", u"5段", u"6段", u"7段"};
inline constexpr W kMod3[] = {u"3余0", u"3余1", u"3余2"};
inline constexpr W kMod4[] = {u"4余0", u"4余1", u"4余2", u"4余3"};
inline constexpr W kMod6[] = {u"6余0", u"6余1", u"6余2", u"6余3", u"6余4", u"6余5"};
inline constexpr W kMod7[] = {u"7余0", u"7余1", u"7余2", u"7余3", u"7余4", u"7余5", u"7余6"};
} // namespace vocab

inline constexpr std::array<ItemFamily, kItemFamilyCount> kItemFamilies = {{
    {u"生肖统计", vocab::kZodiac, false, {}, {}},
    {u"五行统计", vocab::kElements, false, {}, {}},
    {u"尾数统计", vocab::kTails, true, {}, {}},
    {u"波色统计", vocab::kWaves, false, vocab::kHalfWaves, {}},
    {u"半波统计", vocab::kHalfWaves, false, {}, {}},
    {u"单双统计", vocab::kParity, false, vocab::kParityRemoved, {}},
    {u"大小统计", vocab::kSize, false, vocab::kSizeRemoved, {}},
    {u"半单双统计", vocab::kHalfParity, false, {}, {}},
    {u"尾数大小统计", vocab::kTailSizes, false, {}, {}},
    {u"合数单双统计", vocab::kSumParity, false, {}, {}},
    {u"合数大小统计", vocab::kSumSize, false, {}, {}},
    {u"合数统计", vocab::kSums, true, vocab::kSumTails, vocab::kSumsStaged},
    {u"合尾统计", vocab::kSumTails, true, {}, {}},
    {u"头数统计", vocab::kHeads, true, vocab::kHeadsRemoved, {}},
    {u"半头统计", vocab::kHalfHeads, true, {}, {}},
    {u"段数统计", vocab::kSegments, true, {}, {}},
    {u"模三类统计", vocab::kMod3, false, {}, {}},
    {u"模四类统计", vocab::kMod4, false, {}, {}},
    {u"模六类统计", vocab::kMod6, false, {}, {}},
    {u"模七类统计", vocab::kMod7, false, {}, {}},
}};

inline constexpr const std::array<ItemFamily, kItemFamilyCount>& itemFamilies()
{
    return kItemFamilies;
}

} // namespace numpick
