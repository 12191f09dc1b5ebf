#pragma once
// CPU-side RGBA8 pixels of a sprite or a font atlas, as the UI draw list references them.
// Rows run top first; texel (0, 0) is the top-left corner, so v = 0 is the top edge.
// Backends key their GPU copy by Id() and upload again whenever Version() changes.
// The texture also knows its longest run of rows and of columns that are opaque white from
// edge to edge (a panel's middle): a quad sampling only those texels is its colour alone.
#include <cstdint>
#include <vector>

namespace Engine {

// Texel rows or columns [first, end).
struct UiTexelRun {
  int first = 0;
  int end = 0;
  bool Empty() const { return end <= first; }
};

class UiTexture {
 public:
  UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // Replaces the pixels (width * height * 4 bytes) and counts a change.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<uint8_t>& Rgba() const { return rgba; }
  // Unique for the process, never reused, so a backend cache cannot confuse two textures.
  uint64_t Id() const { return id; }
  uint32_t Version() const { return version; }
  UiTexelRun WhiteRows() const { return whiteRows; }
  UiTexelRun WhiteColumns() const { return whiteColumns; }

 private:
  bool WhiteTexel(int x, int y) const;
  UiTexelRun LongestRun(int count, int length, bool byRows) const;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t id;
  uint32_t version = 0;
  UiTexelRun whiteRows;
  UiTexelRun whiteColumns;
};

}  // namespace Engine
