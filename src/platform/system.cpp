/*
 * Tests the effective user ID, so a setuid-root process counts too.
 */
#include "platform/system.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace numpick {

bool runningAsRoot()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

} // namespace numpick
