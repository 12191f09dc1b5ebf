/*
 * Checks the text that FormatNumber writes for a value, a minimum digit count and a suffix, and
 * that it writes into the caller's string without moving its buffer.
 */
#include "ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  double value;
  int minDigits;
  const char* suffix;
  const char* shown;
};

// The HUD's and the results panel's patterns, with the values their screens are known for.
TEST(NumberFormatTest, PatternsPadRoundAndWriteWideValuesInFull) {
  // Halves round away from zero: 2.5 gives "03" and -2.5 gives "-3". The minus sign is not counted
  // as a digit, so -5 padded to three is "-005", and -0.4 rounds to zero and loses its sign.
  const Case cases[] = {
      {0, 4, "", "0000"},          {9999, 4, "", "9999"},      {42, 6, "", "000042"},     {1234567, 6, "", "1234567"},
      {3, 2, "", "03"},            {19.6, 2, "", "20"},        {0.4, 2, "", "00"},        {105, 2, "", "105"},
      {123.4, 4, " m", "0123 m"},  {12345.5, 4, " m", "12346 m"}, {7, 3, "", "007"},      {1234, 3, "", "1234"},
      {12, 2, "", "12"},           {845, 1, "", "845"},        {0, 1, "", "0"},           {4250, 6, "", "004250"},
      {-5, 3, "", "-005"},         {-1234, 2, "", "-1234"},    {2.5, 2, "", "03"},        {-2.5, 1, "", "-3"},
      {-0.4, 2, "", "00"},         {2147483647, 1, "", "2147483647"}, {-2147483648.0, 6, "", "-2147483648"},
  };
  std::string out;
  for (const Case& c : cases) {
    Zolta::FormatNumber(out, c.value, c.minDigits, c.suffix);
    EXPECT_EQ(out, c.shown) << c.value << " with " << c.minDigits << " digits";
  }
}

TEST(NumberFormatTest, FormattingReusesTheBufferItWritesInto) {
  std::string out;
  // Room beyond the longest text here, so a changed data pointer would mean the string had been
  // replaced.
  out.reserve(64);
  const char* buffer = out.data();
  for (double value : {1.0, 1e9, 42.0, -7.0, 123456789012.0}) {
    Zolta::FormatNumber(out, value, 6, " m");
    EXPECT_EQ(out.data(), buffer) << value;
  }
  EXPECT_EQ(out, "123456789012 m");
}

}  // namespace
