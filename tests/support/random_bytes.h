// Reproducible random binary content for file transfers: every byte value
// turns up, so a transfer that alters, drops or escapes a byte shows.
#pragma once

#include <cstddef>
#include <string>

// n bytes from a generator seeded with seed; the same seed gives the same bytes.
std::string RandomBytes(std::size_t n, unsigned seed);
