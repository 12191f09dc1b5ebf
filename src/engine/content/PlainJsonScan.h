#pragma once
// A quick read of a document's top level, for plain JSON: ASCII strings without \u escapes,
// numbers a double holds, shallow nesting. Anything else, valid or not, gets no answer, so
// the full parser reads it and says what is wrong.
#include <optional>
#include <string_view>

#include "engine/content/FieldReader.h"

namespace Engine {

// The top level with its lists and objects left empty, as the full parser would give it.
std::optional<Json> ScanPlainTopLevel(std::string_view text);

}  // namespace Engine
