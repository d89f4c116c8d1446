#include "history/grid.h"

#include "platform/text.h"

#include <algorithm>

namespace numpick::history {
namespace {

int digitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The digits of the special-number text as the derived items use them.
struct SpecialDigits {
    std::string_view text;
    int value = 0;
    int first = 0;
    int last = 0;
    int sum() const { return first + last; }
};

SpecialDigits specialDigits(const DrawRecord& r)
{
    SpecialDigits d;
    d.text = r.special();
    d.value = fieldValue(d.text);
    if (!d.text.empty()) {
        d.first = digitValue(d.text.front());
        d.last = digitValue(d.text.back());
    }
    return d;
}

constexpr std::u16string_view kDomesticAnimals = u"牛马羊鸡狗猪";

bool isDomestic(const DrawRecord& r)
{
    const std::u16string z = fieldText(r.zodiac());
    return z.size() == 1 && kDomesticAnimals.find(z[0]) != std::u16string_view::npos;
}

std::u16string twoDigits(int v)
{
    std::u16string s = decimal(v);
    if (s.size() < 2)
        s.insert(s.begin(), u'0');
    return s;
}

} // namespace

NumberSet regularNumbers(const DrawRecord& record)
{
    NumberSet set;
    for (int k = 1; k <= 6; ++k)
        set.insert(fieldValue(record.regular(k)));
    return set;
}

std::u16string sortedRegularText(const DrawRecord& r)
{
    std::u16string out;
    for (int n : r.sortedRegular()) {
        out += twoDigits(n);
        out += u' ';
    }
    return out;
}

int ballNumber(const DrawRecord& r)
{
    return isNumberText(r.special()) ? fieldValue(r.special()) : 0;
}

std::u16string cellText(const DrawRecord& r, int column, size_t rowNumber)
{
    const SpecialDigits p = specialDigits(r);
    switch (column) {
    case 0:
        return decimal((long long)rowNumber);
    case 1:
        return fieldText(r.issueCode());
    case 2:
        return fieldText(r.date());
    case 3:
        return sortedRegularText(r);
    case 4:
        return fieldText(r.regularBlock());
    case 5:
        return fieldText(r.special());
    case 6:
        return fieldText(r.zodiac());
    case 7:
        return fieldText(r.element());
    case 8: {
        long long sum = p.value;
        for (int k = 1; k <= 6; ++k)
            sum += fieldValue(r.regular(k));
        return decimal(sum);
    }
    case 9:
        return fieldText(p.text.substr(0, std::min<size_t>(1, p.text.size()))) + u"头";
    case 10:
        return fieldText(p.text.empty() ? p.text : p.text.substr(p.text.size() - 1)) + u"尾";
    case 11:
        return decimal(p.sum()) + u"合";
    case 12:
        return p.value % 2 == 0 ? u"双" : u"单";
    case 13:
        return p.value > 24 ? u"大" : u"小";
    case 14: {
        const int n = ballNumber(r);
        return n ? std::u16string(waveName(waveOf(n))) : std::u16string();
    }
    case 15:
        return p.sum() % 2 == 0 ? u"合双" : u"合单";
    case 16:
        return p.sum() > 6 ? u"合大" : u"合小";
    case 17:
        return p.last > 4 ? u"大尾" : u"小尾";
    case 18:
        return isDomestic(r) ? u"家畜" : u"野兽";
    default:
        return {};
    }
}

std::optional<Rgb> cellBackground(const DrawRecord& r, int column)
{
    const SpecialDigits p = specialDigits(r);
    auto pick = [](bool dark) { return dark ? kDarkGrey : kLightGrey; };
    switch (column) {
    case 12:
        return pick(p.value % 2 != 0);
    case 13:
        return pick(p.value > 24);
    case 14: {
        const int n = ballNumber(r);
        if (!n)
            return std::nullopt;
        switch (waveOf(n)) {
        case WaveColour::Red:
            return kRedWaveBackground;
        case WaveColour::Green:
            return kGreenWaveBackground;
        case WaveColour::Blue:
            return kBlueWaveBackground;
        }
        return std::nullopt;
    }
    case 15:
        return pick(p.sum() % 2 != 0);
    case 16:
        return pick(p.sum() > 6);
    case 17:
        return pick(p.last > 4);
    case 18:
        return pick(isDomestic(r));
    default:
        return std::nullopt;
    }
}

std::u16string rowLine(const DrawRecord& r, size_t rowNumber, bool detailed)
{
    std::u16string out;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c > 0)
            out += u'\t';
        if (c < kFirstDetailedColumn || detailed)
            out += cellText(r, c, rowNumber);
    }
    return out;
}

} // namespace numpick::history
