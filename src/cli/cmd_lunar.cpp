/*
 * Prints the Chinese lunar date of one DATE argument; a day that lunarDate cannot convert ends the
 * command with its error message.
 */
#include "cli/cli.h"
#include "cli/date_argument.h"
#include "forecast/lunar.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

Runner declare(CLI::App& app)
{
    // Shared with the runner, which reads it after declare has returned.
    auto date = std::make_shared<std::string>();
    addDateArgument(app, *date);
    return [date](Context& ctx) {
        const auto lunar = lunarDate(dateArgument(*date));
        if (!lunar)
            return ctx.failure(lunar.error().message);
        return ctx.print(lunarDateText(*lunar) + std::u16string(kCrLf));
    };
}

const Registrar registrar({"lunar", "print the Chinese lunar date of the day, e.g. 己亥年正月初一", declare});

} // namespace
} // namespace numpick::cli
