/*
 * Gathers a frame's meshes and particles on the CPU and issues all its draw calls in EndFrame.
 * BeginFrame derives the uniforms and empties the batches, and DrawMesh and DrawParticles only
 * append to them. EndFrame then clears the output, groups and streams the instances, and draws
 * opaque meshes, blended meshes, particles and UI in that order, so that the blended ones are
 * tested against the depth the opaque ones wrote. Whether target is set decides if all this lands
 * in a readable picture or in the window.
 */
#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/render/GlGlobalUniforms.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenVeil.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldBend.h"

namespace Engine {
namespace {

// Meshes of destroyed objects are let go this often (frames), not every frame.
constexpr long CollectEvery = 120;
// Four x, y pairs in triangle-strip order, forming a square of side 1 centred on the origin.
constexpr float Corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

Vector3 Rgb(const Color& c) { return Vector3(c.r, c.g, c.b); }

// Linear fog, clear up to the start distance and gone at the end, as one multiply-add of
// the distance so each fragment does the least.
Vector2 FogLine(const RenderSettings& settings) {
  // Stays at 1, fully clear, at every distance.
  if (!settings.fog) return Vector2(1, 0);
  // The lower bound avoids a division by zero when both distances are equal. For fog from 20 to 60
  // the span is 40 and the line (1.5, -0.025): 1 at depth 20, 0.5 at 40 and 0 at 60.
  const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-4f);
  return Vector2(settings.fogEndDistance / span, -1.0f / span);
}

// Makes an attribute that advances once per instance. The offset is in bytes into the buffer now
// bound to GL_ARRAY_BUFFER, and the setting is stored in the bound vertex array.
void InstanceAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, 1);
}

}  // namespace

// Where each program keeps the uniforms set per frame, looked up once (-1: not used by it).
struct GlRenderer::Locations {
  int viewProjection, cameraPosition, cameraForward, bendForward, bendRight, fogColor, fogLine;
  int veilKeep, veilCeiling, veiledFog;
  int lightDirection, lightColor, ambient;
  int cameraRight, cameraUp;

  explicit Locations(const GlProgram& p)
      : viewProjection(p.Location("u_viewProjection")),
        cameraPosition(p.Location("u_cameraPosition")),
        cameraForward(p.Location("u_cameraForward")),
        bendForward(p.Location("u_bendForward")),
        bendRight(p.Location("u_bendRight")),
        fogColor(p.Location("u_fogColor")),
        fogLine(p.Location("u_fogLine")),
        veilKeep(p.Location("u_veilKeep")),
        veilCeiling(p.Location("u_veilCeiling")),
        veiledFog(p.Location("u_veiledFog")),
        lightDirection(p.Location("u_lightDirection")),
        lightColor(p.Location("u_lightColor")),
        ambient(p.Location("u_ambient")),
        cameraRight(p.Location("u_cameraRight")),
        cameraUp(p.Location("u_cameraUp")) {}
};

// The values of one frame, shared by both programs. From fills them in BeginFrame, except for the
// veil, which EndFrame takes from the UI list.
struct GlRenderer::FrameUniforms {
  Matrix4 viewProjection{1.0f};
  Vector3 cameraPosition{0.0f};
  Vector3 cameraForward{0, 0, 1};
  Vector3 cameraRight{1, 0, 0};
  Vector3 cameraUp{0, 1, 0};
  Vector3 bendForward{0, 0, 1};
  Vector3 bendRight{1, 0, 0};
  Vector3 lightDirection{0, -1, 0};
  Vector3 lightColor{1.0f};
  Vector3 ambient{0.0f};
  Vector3 fogColor{0.5f};
  // How clear of fog a fragment is: x + y × its depth along the view (then clamped to 0..1).
  Vector2 fogLine{1, 0};
  Color clearColor{0, 0, 0, 1};
  // The UI's full-screen backdrop, folded into the colours (see ScreenVeil).
  ScreenVeil veil;
  // Points into the settings used by From, so these must live until EndFrame has applied them;
  // null before the first BeginFrame.
  const std::vector<Vector4>* globals = nullptr;

  void From(const FrameSetup& setup) {
    viewProjection = setup.projection * setup.view;
    cameraPosition = setup.cameraPosition;
    // The view mirrors z (GL looks along -z), so the camera's forward is the third axis, negated.
    const Matrix4 cameraToWorld = glm::inverse(setup.view);
    // The columns of the inverse view are the camera's axes in world space; normalising removes
    // any scale the view carries.
    cameraRight = Math::Normalized(Vector3(cameraToWorld[0]));
    cameraUp = Math::Normalized(Vector3(cameraToWorld[1]));
    const Vector3 forward = -Vector3(cameraToWorld[2]);
    cameraForward = Math::Normalized(forward);
    // Dropping y keeps the bend horizontal however the camera is pitched: forward (0, -0.6, 0.8)
    // gives (0, 0, 1).
    bendForward = Math::Normalized(Vector3(forward.x, 0, forward.z));
    if (bendForward == Vector3(0.0f)) bendForward = Vector3(0, 0, 1);  // looking straight down or up
    // Already of unit length, since both vectors are unit and perpendicular: forward (0, 0, 1)
    // gives right (1, 0, 0).
    bendRight = glm::cross(Vector3(0, 1, 0), bendForward);
    lightDirection = Math::Normalized(setup.lightDirection);
    lightColor = Rgb(setup.lightColor) * setup.lightIntensity;
    clearColor = setup.clearColor;
    const RenderSettings& settings = setup.settings ? *setup.settings : RenderSettings::Current();
    ambient = Rgb(settings.ambientLight);
    fogColor = Rgb(settings.fogColor);
    fogLine = FogLine(settings);
    globals = &settings.globalValues;
  }
};

// Members are initialised in the order the class declares them, which puts target before the size
// read from it and each program before the locations and globals that refer to it.
GlRenderer::GlRenderer(int width, int height, int samples, Output output)
    : target(output == Output::Picture ? std::make_unique<RenderTarget>(width, height, samples) : nullptr),
      width(target ? target->Width() : std::max(1, width)),
      height(target ? target->Height() : std::max(1, height)),
      meshProgram(std::make_unique<GlProgram>(GlShaders::MeshVertex(), GlShaders::Fragment())),
      particleProgram(std::make_unique<GlProgram>(GlShaders::ParticleVertex(), GlShaders::Fragment())),
      meshLocations(std::make_unique<Locations>(*meshProgram)),
      particleLocations(std::make_unique<Locations>(*particleProgram)),
      meshGlobals(std::make_unique<GlGlobalUniforms>(*meshProgram)),
      particleGlobals(std::make_unique<GlGlobalUniforms>(*particleProgram)),
      frame(std::make_unique<FrameUniforms>()),
      uiRenderer(std::make_unique<GlUiRenderer>()) {
  // The bend is always fed, set or not: its ids exist from here on.
  Shader::PropertyToID(WorldBend::SidewaysProperty);
  Shader::PropertyToID(WorldBend::BackwardsProperty);
  glGenBuffers(1, &particleCorners);
  glGenVertexArrays(1, &particleArray);
  glBindVertexArray(particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(GlShaders::Corner);
  glVertexAttribPointer(GlShaders::Corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The vertex array remembers this buffer by name and is described only here, so particleBuffer
  // must keep the same name for the renderer's whole life.
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer.Name());
  const auto stride = static_cast<GLsizei>(sizeof(GlParticleBatch::Instance));
  InstanceAttribute(GlShaders::Center, 4, stride, 0);
  InstanceAttribute(GlShaders::ParticleColor, 4, stride, offsetof(GlParticleBatch::Instance, color));
  glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
  if (previousFrame) glDeleteSync(static_cast<GLsync>(previousFrame));
  glDeleteVertexArrays(1, &particleArray);
  glDeleteBuffers(1, &particleCorners);
}

// Sizes below 1 are raised to 1. An unchanged size returns early, which keeps the last picture
// readable.
void GlRenderer::SetSize(int newWidth, int newHeight) {
  newWidth = std::max(1, newWidth);
  newHeight = std::max(1, newHeight);
  if (newWidth == width && newHeight == height) return;
  width = newWidth;
  height = newHeight;
  if (target) target->Resize(width, height);
  hasFrame = false;
}

int GlRenderer::Width() const { return width; }
int GlRenderer::Height() const { return height; }

void GlRenderer::Submit() { glFlush(); }

void GlRenderer::ThrottleFrames() {
  constexpr GLuint64 Nanoseconds = 1'000'000'000;
  // The fence waited on was made by the previous call, so the first call only places one and at
  // most the newest frame is still queued afterwards.
  if (previousFrame) {
    // The flush bit makes sure the fence itself reaches the GPU, as waiting on an unsent one could
    // last until the timeout. The wait ends after one second at most, and the fence is dropped
    // either way.
    glClientWaitSync(static_cast<GLsync>(previousFrame), GL_SYNC_FLUSH_COMMANDS_BIT, Nanoseconds);
    glDeleteSync(static_cast<GLsync>(previousFrame));
  }
  previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::DrawIntoPicture() {
  if (target) return;
  target = std::make_unique<RenderTarget>(width, height);
  // The new picture holds nothing until the next EndFrame.
  hasFrame = false;
}

void GlRenderer::BindOutput() const {
  if (target) {
    target->Bind();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

// Depth is not kept from one frame to the next: a tiled GPU then never writes it back.
void GlRenderer::DiscardDepth() const {
  if (target) {
    const GLenum attachments[] = {GL_DEPTH_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, attachments);
    return;
  }
  // The window's framebuffer names its buffers differently from a framebuffer object, which takes
  // the attachment names used above.
  const GLenum attachments[] = {GL_DEPTH, GL_STENCIL};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
}

void GlRenderer::BeginFrame(const FrameSetup& setup) {
  frame->From(setup);
  batches.Clear();
  particles.Clear();
  // Only the running counts restart; last keeps the finished frame's figures until the next
  // EndFrame.
  counts = {};
}

// The mesh is held by address and read in EndFrame, so it must live until then, and changes made
// in between are drawn. Matrix and colour are copied now.
void GlRenderer::DrawMesh(const Mesh& mesh, const Matrix4& localToWorld, const Color& color) {
  batches.Add(mesh, localToWorld, color);
}

// Visible particles are copied here, so the caller may change or free its list straight away.
void GlRenderer::DrawParticles(std::span<const Particle> list, const Matrix4& simulationToWorld) {
  particles.Add(list, simulationToWorld);
}

void GlRenderer::EndFrame() {
  // Taken before the clear and the uniforms, because both already contain the veil's effect.
  frame->veil = ui ? ScreenVeil::Leading(*ui) : ScreenVeil{};
  BindOutput();
  // glClear obeys the depth mask, so with writes off the depth buffer would keep its old contents.
  glDepthMask(GL_TRUE);
  // Clamped before the veil goes over it, as a framebuffer with channels from 0 to 1 would have
  // held the clamped colour beneath a drawn backdrop.
  const Vector3 clear = frame->veil.Over(glm::clamp(Rgb(frame->clearColor), 0.0f, 1.0f));
  glClearColor(clear.x, clear.y, clear.z, frame->clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Colours blend by source alpha; the picture itself stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Has to precede UploadInstances, which streams the sorted instances that Build produces.
  batches.Build(frame->cameraPosition, frame->cameraForward);
  UploadInstances();
  DrawMeshGroups(false);
  DrawMeshGroups(true);
  DrawParticleBatch();
  // DrawParticleBatch returns early when there are no particles, leaving the culling and depth
  // mask of the blended mesh pass, so both are set again here.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  if (ui) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The quads already folded into the colours are passed along so that the backdrop is not
    // applied twice.
    const DrawCounts drawn = uiRenderer->Draw(*ui, width, height, frame->veil.quads);
    counts.drawCalls += drawn.drawCalls;
    counts.triangles += drawn.triangles;
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Comes after the last depth-tested draw and acts on the framebuffer that is bound.
  DiscardDepth();
  last = counts;
  hasFrame = target != nullptr;
  if (++framesSinceCollect >= CollectEvery) {
    framesSinceCollect = 0;
    meshes.Collect();
  }
}

// A frame drawn into the window is gone with the swap.
bool GlRenderer::ReadPixels(Pixels& out) {
  // hasFrame is only set while there is a target, and SetSize and DrawIntoPicture reset it, so
  // target is not null past this check.
  if (!hasFrame) {
    out = {};
    return false;
  }
  target->ReadPixels(out);
  return true;
}

// Serves both programs: a uniform one of them lacks has location -1, which GL ignores. Use must
// come first, because glUniform calls and Apply act on the program in use.
void GlRenderer::SetCommonUniforms(const GlProgram& program, const Locations& at, GlGlobalUniforms& globals) const {
  program.Use();
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, &frame->viewProjection[0][0]);
  glUniform3fv(at.cameraPosition, 1, &frame->cameraPosition.x);
  glUniform3fv(at.cameraForward, 1, &frame->cameraForward.x);
  glUniform3fv(at.bendForward, 1, &frame->bendForward.x);
  glUniform3fv(at.bendRight, 1, &frame->bendRight.x);
  glUniform3fv(at.fogColor, 1, &frame->fogColor.x);
  glUniform2fv(at.fogLine, 1, &frame->fogLine.x);
  const ScreenVeil& veil = frame->veil;
  glUniform1f(at.veilKeep, veil.keep);
  // With no quads folded in, the ceiling is the largest float and limits nothing; otherwise it is
  // 1, the most a normalised colour channel can hold.
  glUniform1f(at.veilCeiling, veil.quads > 0 ? 1.0f : std::numeric_limits<float>::max());
  const Vector3 fog = veil.Over(frame->fogColor);
  glUniform3fv(at.veiledFog, 1, &fog.x);
  globals.Apply(*frame->globals);
}

void GlRenderer::UploadInstances() {
  instanceBuffer.Stream(batches.Instances().data(), batches.Instances().size_bytes());
  particleBuffer.Stream(particles.Instances().data(), particles.Instances().size_bytes());
}

// Runs once per blend mode over the same group list, skipping groups of the other mode. Each pass
// sets all the state it relies on, so neither depends on what was drawn before.
void GlRenderer::DrawMeshGroups(bool blended) {
  SetCommonUniforms(*meshProgram, *meshLocations, *meshGlobals);
  glUniform3fv(meshLocations->lightDirection, 1, &frame->lightDirection.x);
  glUniform3fv(meshLocations->lightColor, 1, &frame->lightColor.x);
  glUniform3fv(meshLocations->ambient, 1, &frame->ambient.x);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (blended) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  // Blended meshes are still hidden by nearer opaque ones, but write no depth, so they do not cut
  // out blended things drawn after them.
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  const auto stride = static_cast<GLsizei>(sizeof(GlMeshBatches::Instance));
  for (const GlMeshBatches::Group& group : batches.Groups()) {
    if (group.blended != blended) continue;
    const GlMeshCache::GpuMesh& gpu = meshes.Get(*group.mesh);
    // Empty or broken meshes cost no draw call and are not counted.
    if (gpu.indexCount == 0) continue;
    glBindVertexArray(gpu.vertexArray);
    // Groups of one mesh share its vertex array, for example a plain and a mirrored one, so the
    // instance attributes are pointed at the right run before every draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Name());
    // GLES 3.0 has no base instance parameter, so a group's start goes into the attribute offsets.
    // With 80-byte instances (16 matrix floats and 4 colour floats), first = 3 gives base 240,
    // matrix columns at 240, 256, 272 and 288, and colour at 304.
    const size_t base = static_cast<size_t>(group.first) * sizeof(GlMeshBatches::Instance);
    // A matrix attribute takes four consecutive locations, one per column.
    for (GLuint column = 0; column < 4; ++column)
      InstanceAttribute(GlShaders::InstanceMatrix + column, 4, stride, base + column * sizeof(Vector4));
    InstanceAttribute(GlShaders::InstanceColor, 4, stride, base + offsetof(GlMeshBatches::Instance, color));
    // Front faces wind clockwise on screen; a mirroring placement turns them round.
    glFrontFace(group.mirrored ? GL_CCW : GL_CW);
    // The null pointer is offset 0 in the index buffer that the mesh's vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
    ++counts.drawCalls;
    // A mesh of 36 indices drawn 10 times adds 12 × 10 = 120.
    counts.triangles += static_cast<long>(gpu.indexCount / 3) * group.count;
  }
}

// Draws the particles in the order they were added, without sorting; they test depth but do not
// write it.
void GlRenderer::DrawParticleBatch() {
  const auto count = static_cast<GLsizei>(particles.Instances().size());
  if (count == 0) return;
  SetCommonUniforms(*particleProgram, *particleLocations, *particleGlobals);
  glUniform3fv(particleLocations->cameraRight, 1, &frame->cameraRight.x);
  glUniform3fv(particleLocations->cameraUp, 1, &frame->cameraUp.x);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleArray);
  // Four corners per instance make a strip of two triangles, hence the 2 in the count below.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  ++counts.drawCalls;
  counts.triangles += 2L * count;
}

}  // namespace Engine
