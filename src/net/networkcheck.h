#pragma once
// Whether the machine is connected. Where the platform reports reachability
// only "disconnected" counts as offline; without a backend the machine is
// taken as connected and the request itself answers.
#include <optional>

namespace numpick {

bool isNetworkConnected();

// Tests fix the answer; std::nullopt asks the platform again.
void setNetworkConnectedForTesting(std::optional<bool> connected);

} // namespace numpick
