#pragma once
// The traditional-to-simplified character table behind toSimplified: one
// character to one character, so the text keeps its length.
#include <cstddef>
#include <string_view>

namespace numpick {

struct SimplifiedRow {
    char16_t from;
    char16_t to;
};

// Sorted by `from`; generated (see tools/gen_simplified_table.cpp).
extern const SimplifiedRow kSimplifiedRows[];
extern const std::size_t kSimplifiedRowCount;

// The rows that produce a character of the item vocabulary. Several of these
// variant forms are missing from ICU's transform, so they are forced.
inline constexpr SimplifiedRow kMandatorySimplifiedRows[] = {
    {u'鼡', u'鼠'}, {u'乕', u'虎'}, {u'兎', u'兔'}, {u'竜', u'龙'}, {u'龍', u'龙'}, {u'馬', u'马'},
    {u'雞', u'鸡'}, {u'鳮', u'鸡'}, {u'鶏', u'鸡'}, {u'鷄', u'鸡'}, {u'豬', u'猪'}, {u'紅', u'红'},
    {u'藍', u'蓝'}, {u'綠', u'绿'}, {u'緑', u'绿'}, {u'単', u'单'}, {u'單', u'单'}, {u'雙', u'双'},
    {u'亣', u'大'}, {u'閤', u'合'}, {u'頭', u'头'}, {u'馀', u'余'}, {u'餘', u'余'},
};

// Every character an item word is made of; each maps to itself.
inline constexpr std::u16string_view kVocabularyCharacters =
    u"0123456789尾合头单双大小红蓝绿余段鼠牛虎兔龙蛇马羊猴鸡狗猪金木水火土";

} // namespace numpick
