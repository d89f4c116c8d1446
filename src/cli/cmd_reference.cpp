/*
 * Prints the reference text of one catalogue year; the year option fills a shared int, which the
 * runner reads once parsing is over.
 */
#include "catalogue/reference.h"
#include "cli/cli.h"

#include <memory>

namespace numpick::cli {
namespace {

Runner declare(CLI::App& app)
{
    auto year = std::make_shared<int>();
    addYearOption(app, *year);
    return [year](Context& ctx) { return ctx.print(referenceText(CategoryCatalogue::forYear(*year))); };
}

const Registrar registrar({"reference", "print the 号码属性 reference text of the catalogue year (default 2019)",
                           declare});

} // namespace
} // namespace numpick::cli
