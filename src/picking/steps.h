#pragma once
// Panel operations written as text steps, the way `numpick-cli pick` takes
// them: tick:KEY, untick:KEY, zodiac:K, number:N, kill:TEXT, keep:TEXT,
// kill+:TEXT, keep+:TEXT (累计 ticked), show:TEXT and reset.
#include "picking/panel.h"
#include "platform/result.h"

#include <string_view>

namespace numpick {

// Runs one step as the page's controls would; an unknown step, key or
// button is an error naming it and leaves the panel as it was.
Result<void> applyPanelStep(PickingPanel& panel, std::u16string_view step);

// The button a zodiac:K or number:N step names (one or two ASCII digits,
// 1..limit), or 0 when it names none.
int parseButton(std::u16string_view text, int limit);

} // namespace numpick
