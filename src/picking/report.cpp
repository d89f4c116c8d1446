/*
 * Builds the copied text from the panel: a title and site line, then either one line of remaining
 * Numbers or twelve zodiac lines, then a count and a timestamp. The Numbers are read live but the
 * count is the stored one, so refreshCount() must run first for the two to agree.
 */
#include "picking/report.h"

#include "platform/text.h"

namespace numpick {
namespace {

std::u16string fullWidthDecimal(int value)
{
    std::u16string out = decimal(value);
    for (char16_t& c : out)
        if (c >= u'0' && c <= u'9')
            c = char16_t(u'０' + (c - u'0'));
    return out;
}

} // namespace

std::u16string zodiacLineText(const PickingPanel& panel, int k)
{
    std::u16string out;
    for (int n : panel.catalogue().zodiacColumn(k)) {
        if (panel.isRemaining(n))
            out += numberText(n) + u" ";
        else
            out += u"   ";
    }
    return out;
}

std::u16string buildRemainingReport(const PickingPanel& panel, const ReportOptions& options, const DateTime& now)
{
    std::u16string out;
    out += kCrLf;
    out += options.title;
    out += kCrLf;
    out += options.siteLine;
    out += kCrLf;
    out += kCrLf;
    if (options.onlyNumbers) {
        out += u"挑码结果：";
        for (int n : panel.remaining())
            out += numberText(n) + u" ";
        out += u"(共" + fullWidthDecimal(panel.remainingCount()) + u"码)";
    } else {
        // The lines follow the panel's columns from left to right.
        for (int i = 0; i < 12; ++i) {
            // Zodiac layout runs k from 12 down to 1, otherwise from 1 up to 12: i = 0 gives 12 or
            // 1.
            const int k = options.layout == PanelLayout::Zodiac ? 12 - i : i + 1;
            // The break goes before each line but the first, so the two after the loop leave
            // exactly one blank line.
            if (i > 0)
                out += kCrLf;
            out += zodiacName(panel.catalogue().animalOf(k));
            out += u"：";
            out += zodiacLineText(panel, k);
        }
        out += kCrLf;
        out += kCrLf;
        out += u"号码数：" + decimal(panel.remainingCount()) + u"码";
    }
    out += kCrLf;
    out += kCrLf;
    out += u"【" + formatTimestamp(now) + u"】";
    out += kCrLf;
    return out;
}

std::u16string buildRemainingReport(const PickingPanel& panel, const ReportOptions& options)
{
    return buildRemainingReport(panel, options, appClock().now());
}

} // namespace numpick
