#pragma once
// The one date argument of the forecast and lunar commands, and its check
// for the options that take such a date.
#include "cli/cli.h"
#include "forecast/forecast.h"

#include <string>

namespace numpick::cli {

// A date the forecast covers, as a check of any option that takes one.
inline CLI::Validator forecastDateCheck()
{
    return CLI::Validator(
        [](std::string& text) {
            return parseForecastDate(text) ? std::string() : "needs a date YYYY-MM-DD from 1900-01-01 to 2099-12-31";
        },
        "");
}

// Declares the DATE argument, checked to be a date the forecast covers.
inline void addDateArgument(CLI::App& app, std::string& date)
{
    app.add_option("DATE", date, "the day, YYYY-MM-DD from 1900-01-01 to 2099-12-31")
        ->type_name("YYYY-MM-DD")
        ->required()
        ->check(forecastDateCheck());
}

// The date the argument named; it passed the check.
inline CivilDate dateArgument(const std::string& text)
{
    return *parseForecastDate(text);
}

} // namespace numpick::cli
