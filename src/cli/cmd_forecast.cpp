#include "cli/cli.h"
#include "forecast/forecast.h"
#include "platform/appinfo.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (rest.size() != 1)
        return ctx.usageError("forecast needs one date YYYY-MM-DD");
    const auto date = parseForecastDate(rest[0]);
    if (!date)
        return ctx.usageError("forecast needs a date YYYY-MM-DD from 1900-01-01 to 2099-12-31");
    ctx.print(forecastReport(kWindowTitle, *date));
    return 0;
}

const Registrar registrar({"forecast", "forecast YYYY-MM-DD",
                           "print the 分析预测 report of the date, as the forecast page appends it", run});

} // namespace
} // namespace numpick::cli
