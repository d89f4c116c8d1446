#include "cli/cli.h"
#include "forecast/lunar.h"
#include "platform/text.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("lunar needs one date YYYY-MM-DD");
    const auto date = parseForecastDate(rest[0]);
    if (!date)
        return ctx.usageError("lunar needs a date YYYY-MM-DD from 1900-01-01 to 2099-12-31");
    const auto lunar = lunarDate(*date);
    if (!lunar)
        return ctx.failure(lunar.error().message);
    ctx.print(lunarDateText(*lunar) + std::u16string(kCrLf));
    return 0;
}

const Registrar registrar({"lunar", "lunar YYYY-MM-DD",
                           "print the Chinese lunar date of the day, e.g. 己亥年正月初一", run});

} // namespace
} // namespace numpick::cli
