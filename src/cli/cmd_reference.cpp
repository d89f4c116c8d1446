#include "catalogue/reference.h"
#include "cli/cli.h"

namespace numpick::cli {
namespace {

int run(Context& ctx)
{
    int year = 0;
    if (int rc = ctx.takeYear(year))
        return rc;
    std::vector<std::string> rest;
    if (int rc = ctx.takePositionals(rest))
        return rc;
    if (!rest.empty())
        return ctx.usageError("reference takes no arguments");
    ctx.print(referenceText(CategoryCatalogue::forYear(year)));
    return 0;
}

const Registrar registrar({"reference", "reference [--year Y]",
                           "print the 号码属性 reference text of the catalogue year (default 2019)", run});

} // namespace
} // namespace numpick::cli
