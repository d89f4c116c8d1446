/*
 * Runs a proposed lottery name through a chain of checks, the first failure ending it with an
 * error text for the player, and compares two names for sameness. The order counts: an empty name
 * is turned away before front() and back() are read, and control characters before the name is
 * quoted in a message. The device check and the comparison share one case folding. Nothing here
 * keeps state or touches the disk.
 */
#include "lottery/name.h"

#include "platform/text.h"

#include <algorithm>
#include <array>

namespace numpick::lottery {
namespace {

char16_t lowerAscii(char16_t c)
{
    // Letters beyond ASCII keep their case, so names that differ only there stay different.
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// A surrogate pair counts as one character and a lone surrogate as one too, so 16 characters can
// take up to 32 units.
size_t characterCount(std::u16string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
    return n;
}

// CON, PRN, AUX, NUL, COM1..9 and LPT1..9 (the superscript digits too) name
// devices in every folder of Windows, whatever follows their first dot.
bool isDeviceName(std::u16string_view name)
{
    std::u16string base;
    // Without a dot find() gives npos and substr() takes the whole name; "Con.txt" leaves "con".
    for (char16_t c : name.substr(0, name.find(u'.')))
        base += lowerAscii(c);
    // Spaces before the dot do not hide a device: "NUL .txt" comes down to "nul".
    while (!base.empty() && base.back() == u' ')
        base.pop_back();
    for (std::u16string_view device : {u"con", u"prn", u"aux", u"nul"})
        if (base == device)
            return true;
    // Exactly one character must follow the prefix, so "com1" goes on to the digit test while
    // "com" and "com10" are ordinary names.
    if (base.size() != 4 || !(base.starts_with(u"com") || base.starts_with(u"lpt")))
        return false;
    const char16_t digit = base[3];
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

} // namespace

bool sameLotteryName(std::u16string_view a, std::u16string_view b)
{
    // The sizes are compared first because std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return lowerAscii(x) == lowerAscii(y); });
}

Result<void> checkLotteryName(std::u16string_view name, const std::vector<std::u16string>& taken)
{
    if (name.empty())
        return Error{u"彩种名称不能为空。"};
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }))
        return Error{u"彩种名称不能含有控制字符（如换行、制表符）。"};
    const std::u16string quoted = u"“" + std::u16string(name) + u"”";
    if (const size_t n = characterCount(name); n > kMaxNameLength)
        return Error{u"彩种名称" + quoted + u"有 " + decimal((long long)n) + u" 个字，最多 16 个字。"};
    for (char16_t c : name)
        if (std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos)
            return Error{u"彩种名称" + quoted + u"含有“" + std::u16string(1, c) +
                         u"”：它也是文件夹名，不能含有 < > : \" / \\ | ? * 这些字符。"};
    for (char16_t c : name)
        if (c == u'[' || c == u']')
            return Error{u"彩种名称" + quoted + u"含有方括号：它是 NumPick.ini 中节名的一部分，不能含有 [ 或 ]。"};
    if (name.front() == u' ')
        return Error{u"彩种名称" + quoted + u"不能以空格开头。"};
    if (name.back() == u' ' || name.back() == u'.')
        return Error{u"彩种名称" + quoted + u"不能以空格或“.”结尾：Windows 的文件夹名不能这样结尾。"};
    if (isDeviceName(name))
        return Error{u"彩种名称" + quoted + u"是 Windows 的设备名，不能用作文件夹名。"};
    // A name that changes on the way to GBK and back would not be read from the ini file as the
    // name that was given.
    if (fromGbk(toGbk(name)) != name)
        return Error{u"彩种名称" + quoted + u"含有 GBK 无法表示的字符，NumPick.ini 保存不了它。"};
    // The message quotes the name already in the list, whose case may differ from what was typed.
    for (const std::u16string& other : taken)
        if (sameLotteryName(name, other))
            return Error{u"已有名为“" + other + u"”的彩种，请换一个名称。"};
    return success();
}

} // namespace numpick::lottery
