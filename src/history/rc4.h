#pragma once
// The stream cipher of the history file. The whole file is one stream, so
// the same call encrypts and decrypts.
#include <string>
#include <string_view>

namespace numpick::history {

// An empty key leaves the data as it is (the cipher is undefined for it).
std::string rc4(std::string_view key, std::string_view data);

} // namespace numpick::history
