/*
 * Registers the forecast command, which prints the report for one date; the date's text is shared
 * by the parser that fills it and the runner that reads it.
 */
#include "cli/cli.h"
#include "cli/date_argument.h"
#include "forecast/forecast.h"
#include "platform/appinfo.h"

#include <memory>

namespace numpick::cli {
namespace {

Runner declare(CLI::App& app)
{
    auto date = std::make_shared<std::string>();
    addDateArgument(app, *date);
    return [date](Context& ctx) { return ctx.print(forecastReport(kWindowTitle, dateArgument(*date))); };
}

const Registrar registrar({"forecast", "print the 分析预测 report of the date, as the forecast page appends it",
                           declare});

} // namespace
} // namespace numpick::cli
