/*
 * Checks float-to-text conversion in both directions: each value must give the expected digits,
 * and those digits must parse back to an equal float.
 */
#include "tools/PlainDecimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

std::string Written(float value) {
  std::string out;
  Zolta::AppendPlainDecimal(out, value);
  return out;
}

TEST(PlainDecimalTest, WritesTheShortestPlainDecimalThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1e-7f, "0.0000001"},
      {1e7f, "10000000"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {-1234.5677f, "-1234.5677"},
      {0.3f + 0.6f, "0.90000004"},
      {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
      {-std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) {
    const std::string text = Written(c.value);
    EXPECT_EQ(text, c.text) << c.text;
    // Neither an exponent nor a decimal comma may appear, whatever the size of the number.
    EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    // from_chars leaves its target untouched when it fails, and 1 is not among the cases, so a
    // failed parse cannot pass. Negative zero is written as 0 and still passes, since the two
    // compare equal.
    float back = 1;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, c.value) << text;
  }
}

}  // namespace
