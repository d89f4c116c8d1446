#pragma once
// The one date argument of the forecast and lunar commands.
#include "cli/cli.h"
#include "forecast/forecast.h"

#include <string>

namespace numpick::cli {

// 0 with the date, or the exit code of a usage error.
inline int takeDateArgument(Context& ctx, const std::string& command, CivilDate& date)
{
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError(command + " needs one date YYYY-MM-DD");
    const auto parsed = parseForecastDate(rest[0]);
    if (!parsed)
        return ctx.usageError(command + " needs a date YYYY-MM-DD from 1900-01-01 to 2099-12-31");
    date = *parsed;
    return 0;
}

} // namespace numpick::cli
