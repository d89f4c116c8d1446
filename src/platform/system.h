#pragma once
// Questions about the running process that only the platform can answer.

namespace numpick {

// True for the POSIX superuser; never on Windows.
bool runningAsRoot();

} // namespace numpick
