#include "cli/cli.h"
#include "cli/date_argument.h"
#include "forecast/lunar.h"
#include "platform/text.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    CivilDate date;
    if (int rc = takeDateArgument(ctx, "lunar", date))
        return rc;
    const auto lunar = lunarDate(date);
    if (!lunar)
        return ctx.failure(lunar.error().message);
    ctx.print(lunarDateText(*lunar) + std::u16string(kCrLf));
    return 0;
}

const Registrar registrar({"lunar", "lunar YYYY-MM-DD", "print the Chinese lunar date of the day, e.g. 己亥年正月初一",
                           run});

} // namespace
} // namespace numpick::cli
