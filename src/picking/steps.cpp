/*
 * Turns one text step into calls on a PickingPanel. A bare "reset" is matched first; any other
 * step is cut at its first colon into a verb and an argument, and the verb picks the panel calls.
 * Button steps are range-checked before the panel is touched.
 */
#include "picking/steps.h"

#include "platform/text.h"

namespace numpick {

// Only the upper limit is tested here: "0" passes the comparison but comes out as 0, which callers
// already read as no button. With limit 12, "12" gives 12 and "13" gives 0.
int parseButton(std::u16string_view text, int limit)
{
    const std::optional<int> v = plainDecimal(text, 2);
    return v && *v <= limit ? *v : 0;
}

Result<void> applyPanelStep(PickingPanel& panel, std::u16string_view step)
{
    if (step == u"reset") {
        panel.resetPanel();
        return success();
    }
    // Later colons stay in the argument: "show:1:2" splits into "show" and "1:2".
    const size_t colon = step.find(u':');
    if (colon == std::u16string_view::npos)
        return Error{std::u16string(step) + u"：无法识别的步骤"};
    const std::u16string_view verb = step.substr(0, colon);
    const std::u16string_view arg = step.substr(colon + 1);

    if (verb == u"tick" || verb == u"untick") {
        if (!panel.setCategory(arg, verb == u"tick"))
            return Error{std::u16string(step) + u"：没有“" + std::u16string(arg) + u"”这个类别"};
        return success();
    }
    if (verb == u"zodiac") {
        const int k = parseButton(arg, 12);
        if (k == 0)
            return Error{std::u16string(step) + u"：生肖按钮应为 1..12"};
        panel.toggleZodiac(k);
        return success();
    }
    if (verb == u"number") {
        const int n = parseButton(arg, kNumberCount);
        if (n == 0)
            return Error{std::u16string(step) + u"：号码应为 1..49"};
        panel.toggleNumber(n);
        return success();
    }
    if (verb == u"show") {
        panel.showInPanel(arg);
        return success();
    }
    struct Input {
        std::u16string_view verb;
        KillKeepMode mode;
        bool accumulate;
    };
    // The plus sign is part of the verb. Plain "kill" and "keep" carry false, so they also clear
    // the flag an earlier "kill+" left set.
    constexpr Input kInputs[] = {{u"kill", KillKeepMode::Kill, false},
                                 {u"keep", KillKeepMode::Keep, false},
                                 {u"kill+", KillKeepMode::Kill, true},
                                 {u"keep+", KillKeepMode::Keep, true}};
    for (const Input& in : kInputs) {
        if (verb == in.verb) {
            // applyKillKeep() takes no arguments, so text, mode and flag must be in the panel
            // before it runs.
            panel.setKillKeepText(std::u16string(arg));
            panel.setKillKeepMode(in.mode);
            panel.setAccumulate(in.accumulate);
            panel.applyKillKeep();
            return success();
        }
    }
    return Error{std::u16string(step) + u"：无法识别的步骤"};
}

} // namespace numpick
