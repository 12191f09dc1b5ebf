#include "engine/render/MeshRenderer.h"

#include "engine/render/LiveList.h"

namespace Engine {

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(this); }

}  // namespace Engine
