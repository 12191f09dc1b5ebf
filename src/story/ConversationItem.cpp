#include "story/ConversationItem.h"

namespace Zolta {

namespace {

// The text on one line of the message, its line breaks written as in the file.
std::string OnOneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

}  // namespace

std::string ConversationItem::ContentProblem() const {
  if (actor != Zolta::Actor::None) return {};
  return "field \"actor\": the line \"" + OnOneLine(text) + "\" needs a speaker (Boss or Dere), not None";
}

}  // namespace Zolta
