#pragma once
#include <string>

namespace numpick {

// The built-in help of the 帮助 page, shown when the on-line help cannot be
// reached. CR LF line ends.
std::u16string builtInHelpText();

} // namespace numpick
