#pragma once
// PNG files of RGBA8 pictures (top row first), through stb_image_write and stb_image.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class PngImage {
 public:
  // The PNG bytes of pixels; empty when pixels holds no picture.
  static std::vector<uint8_t> Encode(const Pixels& pixels);
  // Writes pixels as a PNG file; false when there is no picture or the file cannot be written.
  static bool Write(const std::filesystem::path& file, const Pixels& pixels);
  // Decodes PNG bytes into RGBA8; false (out emptied) when they are no picture.
  static bool Decode(std::span<const uint8_t> bytes, Pixels& out);
  static bool Read(const std::filesystem::path& file, Pixels& out);
};

}  // namespace Engine
