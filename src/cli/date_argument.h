#pragma once
// The one date argument of the forecast and lunar commands.
#include "cli/cli.h"
#include "forecast/forecast.h"

#include <string>

namespace numpick::cli {

// Declares the DATE argument, checked to be a date the forecast covers.
inline void addDateArgument(CLI::App& app, std::string& date)
{
    app.add_option("DATE", date, "the day, YYYY-MM-DD from 1900-01-01 to 2099-12-31")
        ->type_name("YYYY-MM-DD")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return parseForecastDate(text) ? std::string()
                                               : "needs a date YYYY-MM-DD from 1900-01-01 to 2099-12-31";
            },
            ""));
}

// The date the argument named; it passed the check.
inline CivilDate dateArgument(const std::string& text)
{
    return *parseForecastDate(text);
}

} // namespace numpick::cli
