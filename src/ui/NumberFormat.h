#pragma once
// The UI's custom number patterns ("0000", "000000", "00", "0000 m", plain) as one function:
// the value rounded to the nearest whole number (halves away from zero), at least minDigits
// digits with leading zeros, a leading minus when negative, wider values in full, then the
// suffix. It writes into out, whose buffer is reused, so a label updated every frame does
// not allocate.
#include <string>
#include <string_view>

namespace Zolta {

void FormatNumber(std::string& out, double value, int minDigits, std::string_view suffix = {});

}  // namespace Zolta
