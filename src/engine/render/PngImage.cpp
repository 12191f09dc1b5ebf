#include "engine/render/PngImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace Engine {
namespace {

constexpr int Channels = 4;

bool HoldsPicture(const Pixels& pixels) {
  return pixels.width > 0 && pixels.height > 0 &&
         pixels.rgba.size() == static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * Channels;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> PngImage::Encode(const Pixels& pixels) {
  std::vector<uint8_t> png;
  if (!HoldsPicture(pixels)) return png;
  if (!stbi_write_png_to_func(&AppendBytes, &png, pixels.width, pixels.height, Channels, pixels.rgba.data(),
                              pixels.width * Channels))
    png.clear();
  return png;
}

bool PngImage::Write(const std::filesystem::path& file, const Pixels& pixels) {
  const std::vector<uint8_t> png = Encode(pixels);
  if (png.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

bool PngImage::Decode(std::span<const uint8_t> bytes, Pixels& out) {
  out = {};
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, Channels);
  if (!data) return false;
  out.width = width;
  out.height = height;
  out.rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * Channels);
  stbi_image_free(data);
  return true;
}

bool PngImage::Read(const std::filesystem::path& file, Pixels& out) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, out);
}

}  // namespace Engine
