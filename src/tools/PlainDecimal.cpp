#include "tools/PlainDecimal.h"

#include <charconv>

namespace Zolta {

void AppendPlainDecimal(std::string& out, float value) {
  if (value == 0.0f) {
    out += '0';
    return;
  }
  // Enough for the longest fixed form of a float: 39 integer digits, or 45 decimals of the
  // smallest subnormal, with the sign and the point.
  char digits[64];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  out.append(digits, written.ptr);
}

}  // namespace Zolta
