/*
 * Decides in Start whether the world bends and then passes the strengths to the shaders as global
 * floats each frame. The coverWorld switches are read only in Start, the strengths on every
 * update.
 */
#include "geometry/WorldCover.h"

#include "engine/render/Shader.h"
#include "engine/render/WorldBend.h"

namespace Zolta {

void WorldCover::Start() {
  const WorldCoverSettings* settings = worldCoverSettings.Get();
  isOn = coverWorld && settings && settings->CoverWorld();
  UpdateValues();
}

void WorldCover::Update() { UpdateValues(); }

void WorldCover::UpdateValues() {
  static const int sideways = Engine::Shader::PropertyToID(Engine::WorldBend::SidewaysProperty);
  static const int backwards = Engine::Shader::PropertyToID(Engine::WorldBend::BackwardsProperty);
  const WorldCoverSettings* settings = worldCoverSettings.Get();
  const bool bend = isOn && settings;
  // Zero is written explicitly when off, because a global shader value would otherwise keep its
  // last setting.
  Engine::Shader::SetGlobalFloat(sideways, bend ? settings->SidewaysStrength() : 0.0f);
  Engine::Shader::SetGlobalFloat(backwards, bend ? settings->BackwardsStrength() : 0.0f);
}

}  // namespace Zolta
