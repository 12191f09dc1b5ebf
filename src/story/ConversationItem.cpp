#include "story/ConversationItem.h"

namespace Zolta {

std::string ConversationItem::ContentProblem() const {
  if (actor != Zolta::Actor::None) return {};
  return "field \"actor\": the line \"" + text + "\" needs a speaker (Boss or Dere), not None";
}

}  // namespace Zolta
