/*
 * Fills the tables that content loading depends on: component and asset types in TypeRegistry, an
 * extra object key in SceneBuilder, and file loaders in AssetDatabase. The loaders are handed over
 * as functions and not run here, so no asset is read during registration. All of it has to be in
 * place before the first content loads.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BuiltinShapes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/splines/SplineContainer.h"
#include "engine/tween/AnimationSet.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeRegistry::AddComponent<Transform>();

  TypeRegistry::AddComponent<AudioSource>();
  TypeRegistry::AddAsset<AudioClip>();

  TypeRegistry::AddComponent<Rigidbody>();
  TypeRegistry::AddComponent<BoxCollider>();
  TypeRegistry::AddComponent<MeshCollider>();

  TypeRegistry::AddComponent<Camera>();
  TypeRegistry::AddComponent<Light>();
  TypeRegistry::AddComponent<MeshFilter>();
  TypeRegistry::AddComponent<MeshRenderer>();
  TypeRegistry::AddComponent<ParticleSystem>();
  TypeRegistry::AddAsset<Mesh>();

  TypeRegistry::AddComponent<SplineContainer>();

  TypeRegistry::AddComponent<Animator>();
  TypeRegistry::AddAsset<AnimationSet>();

  TypeRegistry::AddComponent<RectTransform>();
  TypeRegistry::AddComponent<Canvas>();
  TypeRegistry::AddComponent<CanvasGroup>();
  TypeRegistry::AddComponent<Image>();
  TypeRegistry::AddComponent<Text>();
  TypeRegistry::AddComponent<Button>();
  TypeRegistry::AddAsset<Font>();
  TypeRegistry::AddAsset<Sprite>();
  // Lets a scene object carry a "rect" key, which is passed to RectTransform's reader.
  SceneBuilder::AddObjectKey("rect", &RectTransform::ReadRectKey);

  // Assets that are files of their own kind rather than JSON with a "type".
  AssetDatabase::AddSuffixLoader(".wav", &AudioClip::LoadAsset);
  // The same function serves both sound endings, so a change to LoadAsset has to keep .wav and
  // .ogg working.
  AssetDatabase::AddSuffixLoader(".ogg", &AudioClip::LoadAsset);
  // Recipes are JSON too, and their ending sets them apart: the content fuzz target writes the
  // same bytes to input.json and input.mesh.json to reach both ways of reading.
  AssetDatabase::AddSuffixLoader(MeshRecipe::Suffix, &MeshRecipe::LoadAsset);
  AssetDatabase::AddSuffixLoader(".obj", &ObjLoader::LoadAsset);
  // Matched by how the name begins, unlike the suffix rules around it.
  AssetDatabase::AddPrefixLoader(std::string(BuiltinShapes::Prefix), &BuiltinShapes::LoadAsset);
  AssetDatabase::AddSuffixLoader(".png", &Sprite::LoadPng);
  AssetDatabase::AddSuffixLoader(".ttf", &Font::LoadTtf);
}

}  // namespace Engine
