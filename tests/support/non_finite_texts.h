// Stored texts that a floating-point reader would take as a number that is
// not finite. Every number setting refuses them like any other bad text.
#pragma once

inline constexpr const char* kNonFiniteTexts[] = {"nan", "NaN",  "-nan",       "nan(7)",
                                                  "inf", "-inf", " INFINITY ", "Infinity"};
