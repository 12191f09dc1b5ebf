#pragma once
// Lays out a label's text in a rectangle: UTF-8 decoding, <color=...>...</color> markup
// (when rich text is on; other tags stay literal text), line breaks at '\n' and word wrap at
// blanks, and alignment. Every character of the text outside markup is a laid-out character
// with an index, line breaks and blanks included; only characters with ink get a glyph.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Font.h"

namespace Engine {

enum class TextAlignment : int32_t {
  TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight
};

struct TextSettings {
  const Font* font = nullptr;
  float fontSize = 36;  // layout units from line to line (before lineSpacing)
  TextAlignment alignment = TextAlignment::TopLeft;
  float lineSpacing = 1;
  bool richText = true;
  bool wrap = true;
};

// Every layout keeps room for a long label, so that laying one out in a frame takes nothing from
// the heap. A scene holds hundreds of labels, most of them a word long: their rooms come from
// one pool whose reserve is paged in only where labels are written, not from a heap block each.
BlockPool& TextLayoutRooms();

template <class T>
struct TextLayoutRoom {
  using value_type = T;
  TextLayoutRoom() = default;
  template <class U>
  TextLayoutRoom(const TextLayoutRoom<U>&) {}
  T* allocate(std::size_t count) { return static_cast<T*>(TextLayoutRooms().Allocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) { TextLayoutRooms().Deallocate(block, count * sizeof(T)); }
  friend bool operator==(const TextLayoutRoom&, const TextLayoutRoom&) { return true; }
};

struct LaidOutGlyph {
  Vector2 min{0, 0};  // from the rectangle's bottom-left corner, layout units
  Vector2 max{0, 0};
  Vector2 uvMin{0, 0};
  Vector2 uvMax{0, 0};
  Color color;        // the markup's colour, when marked
  bool marked = false;
  int32_t characterIndex = 0;
};

class TextLayout {
 public:
  TextLayout();

  void Run(std::string_view text, const TextSettings& settings, Vector2 rectSize);

  // Characters laid out by the last Run (markup excluded).
  int32_t CharacterCount() const { return static_cast<int32_t>(characters.size()); }
  int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
  std::span<const LaidOutGlyph> Glyphs() const { return glyphs; }

 private:
  struct Character {
    uint32_t codepoint;
    Color color;
    bool marked;
  };
  struct Line {
    size_t first;
    size_t end;
    float width;
  };
  void Parse(std::string_view text, bool richText);
  // Length of a markup tag at text[at] that this layout understands; 0 when it is plain text.
  size_t ReadTag(std::string_view text, size_t at);
  void BreakLines(float scale, float maxWidth, bool wrap);
  float Advance(size_t character, float scale) const;
  float InkWidth(size_t first, size_t end, float scale) const;
  void Place(const TextSettings& settings, Vector2 rectSize);

  const Font* font = nullptr;
  std::vector<Character, TextLayoutRoom<Character>> characters;
  std::vector<Line, TextLayoutRoom<Line>> lines;
  std::vector<LaidOutGlyph, TextLayoutRoom<LaidOutGlyph>> glyphs;
  std::vector<Color, TextLayoutRoom<Color>> colorStack;
};

}  // namespace Engine

ENGINE_ENUM(Engine::TextAlignment, {"TopLeft", 0}, {"Top", 1}, {"TopRight", 2}, {"Left", 3}, {"Center", 4},
            {"Right", 5}, {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8});
