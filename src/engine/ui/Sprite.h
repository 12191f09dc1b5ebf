#pragma once
// A picture for UI images: a PNG file (sprites/*.png). Loading reads only its header (size
// and whether it is a picture at all); the RGBA8 pixels are decoded when first asked for,
// or at once while pictures are drawn (EagerDecoding), so drawing never decodes in a frame.
#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/UiTexture.h"

namespace Engine {

class Sprite final : public Asset {
  ENGINE_ASSET(Sprite, "Engine.Sprite")
 public:
  template <class V>
  void Reflect(V&) {}

  // While one lives, every sprite holds its pixels: those loaded already are decoded when
  // it starts, later ones as they load.
  class EagerDecoding {
   public:
    EagerDecoding();
    ~EagerDecoding();
    EagerDecoding(const EagerDecoding&) = delete;
    EagerDecoding& operator=(const EagerDecoding&) = delete;
  };

  Sprite();
  ~Sprite() override;

  // Reads a PNG file's header; throws ContentError naming path when it is not a picture.
  static std::unique_ptr<Sprite> LoadPng(const std::string& path, const std::filesystem::path& file);

  // The pixels, decoded first if they are not yet; a file that no longer decodes is a
  // ContentError naming it.
  const UiTexture& Texture() const;
  UiTexture& Texture();
  bool IsDecoded() const { return pendingFile.empty(); }

  // Pictures decoded by this process so far.
  static long DecodeCount();

 private:
  void Decode() const;

  mutable UiTexture texture;
  mutable std::filesystem::path pendingFile;  // empty once decoded
};

}  // namespace Engine
