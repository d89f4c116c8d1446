#include "cli/cli.h"
#include "cli/date_argument.h"
#include "forecast/forecast.h"
#include "platform/appinfo.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    CivilDate date;
    if (int rc = takeDateArgument(ctx, "forecast", date))
        return rc;
    ctx.print(forecastReport(kWindowTitle, date));
    return 0;
}

const Registrar registrar({"forecast", "forecast YYYY-MM-DD",
                           "print the 分析预测 report of the date, as the forecast page appends it", run});

} // namespace
} // namespace numpick::cli
