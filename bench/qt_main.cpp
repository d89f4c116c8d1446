// main() of the benchmarks that make widgets. The application lives in
// main, so it is gone before Qt tears down its thread storage at exit; one
// kept in a function's static outlived that storage and crashed the program
// as it exited (SIGSEGV after the figures were printed).
#include "widgets/webpanel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    numpick::WebPanel::setViewsEnabled(false);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
