#pragma once
// A quick read of a document, for plain JSON: ASCII strings without \u escapes,
// numbers a double holds, shallow nesting. Anything else, valid or not, gets no answer, so
// the full parser reads it and says what is wrong.
#include <optional>
#include <string_view>

#include "engine/content/FieldReader.h"

namespace Engine {

constexpr int PlainJsonAllLevels = 1 << 30;

// The document as the full parser would give it, with the lists and objects deeper than
// keptLevels (1: the top level's own) left empty.
std::optional<Json> ScanPlainJson(std::string_view text, int keptLevels = PlainJsonAllLevels);

}  // namespace Engine
