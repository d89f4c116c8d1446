#pragma once
// Start-up timing marks for profiling: with NUMPICK_STARTUP_MARKS set in the
// environment each mark prints the milliseconds since the first mark and the
// resident memory to standard error; otherwise a mark costs one test.
namespace numpick {

void startupMark(const char* what);

} // namespace numpick
