/*
 * Joins the parts that are not empty with ": ", so a message without file and place is just its
 * text.
 */
#include "engine/content/ContentError.h"

namespace Engine {

ContentError ContentError::At(const std::string& file, const std::string& where, const std::string& what) {
  std::string message = file;
  if (!where.empty()) message += (message.empty() ? "" : ": ") + where;
  message += (message.empty() ? "" : ": ") + what;
  return ContentError(message);
}

}  // namespace Engine
