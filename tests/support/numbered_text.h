// Text that shows any loss, repeat or reordering on a link: numbered lines.
#pragma once

#include <cstddef>
#include <string>

// "<who> line 0.\n<who> line 1.\n..." cut to `bytes`.
std::string Numbered(const std::string& who, std::size_t bytes);
