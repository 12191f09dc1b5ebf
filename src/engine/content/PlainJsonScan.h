#pragma once
// A quick read of a document, for plain JSON: ASCII strings without \u escapes,
// numbers a double holds, shallow nesting. Anything else, valid or not, gets no answer, so
// the full parser reads it and says what is wrong.
#include "engine/content/JsonTree.h"

namespace Engine {

constexpr int PlainJsonAllLevels = 1 << 30;

// Fills document with the values of its text as the full parser would read them, with the
// lists and objects deeper than keptLevels (1: the top level's own) left empty; false,
// leaving it without values, when the text is not plain JSON.
bool ScanPlainJson(JsonDocument& document, int keptLevels = PlainJsonAllLevels);

}  // namespace Engine
