#pragma once
// A save killed at a random moment, again and again: what is on disk after
// each kill must be the old file or the new one.
#include <functional>

namespace numpick::test {

// Runs save(i) for i = 0, 1, … in a child and kills it at a random moment,
// twelve times; after each kill `check` looks at what is on disk. A child
// that stops by itself (a save that failed and exited) is a failure.
void killSavesAtRandom(const std::function<void(int i)>& save, const std::function<void(int round)>& check);

} // namespace numpick::test
