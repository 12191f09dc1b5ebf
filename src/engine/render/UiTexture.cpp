/*
 * Stores a texture's pixels and, on each SetPixels, scans them for the longest runs of opaque
 * white rows and columns. The scan happens once per upload, so the getters only return stored
 * results.
 */
#include "engine/render/UiTexture.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

UiTexture::UiTexture() : id(nextId++) {}

void UiTexture::SetPixels(int newWidth, int newHeight, std::vector<uint8_t> pixels) {
  width = newWidth;
  height = newHeight;
  rgba = std::move(pixels);
  ++version;
  // WhiteTexel does no bounds check, so a short buffer or an empty size gets empty runs instead of
  // a scan.
  const bool complete = width > 0 && height > 0 && rgba.size() >= static_cast<size_t>(width) * height * 4;
  whiteRows = complete ? LongestRun(height, width, true) : UiTexelRun{};
  whiteColumns = complete ? LongestRun(width, height, false) : UiTexelRun{};
}

bool UiTexture::WhiteTexel(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * width + x) * 4;
  return rgba[at] == 255 && rgba[at + 1] == 255 && rgba[at + 2] == 255 && rgba[at + 3] == 255;
}

// Of `count` lines (rows or columns) of `length` texels each, the longest run of all-white ones.
UiTexelRun UiTexture::LongestRun(int count, int length, bool byRows) const {
  UiTexelRun best, current;
  for (int line = 0; line < count; ++line) {
    bool white = true;
    for (int along = 0; along < length && white; ++along)
      white = byRows ? WhiteTexel(along, line) : WhiteTexel(line, along);
    if (!white) {
      // Restarts an empty run just past this line. For white, other, white, white, best goes from
      // [0, 1) to [2, 4).
      current = {line + 1, line + 1};
      continue;
    }
    current.end = line + 1;
    // Strictly longer, so the first of equal runs wins.
    if (current.end - current.first > best.end - best.first) best = current;
  }
  return best;
}

}  // namespace Engine
