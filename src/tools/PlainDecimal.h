#pragma once
// Numbers for text formats that read only plain decimals (OBJ): the shortest digits that read
// back to the same float, with a "." whatever the locale, and never an exponent.
#include <string>

namespace Zolta {

// Appends value, finite, as "-12.5", "0.0000001" or "10000000"; both zeros as "0".
void AppendPlainDecimal(std::string& out, float value);

}  // namespace Zolta
