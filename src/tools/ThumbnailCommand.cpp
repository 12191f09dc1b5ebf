/*
 * Looks up the object at the path and runs the generator it carries, passing on that generator's
 * answer.
 */
#include "tools/ThumbnailCommand.h"

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tools/VehicleThumbnailGenerator.h"

namespace Zolta {

std::string ThumbnailCommand::Run(const std::string& path) {
  const Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::GameObject* object = runtime.Find(path);
  if (!object)
    throw Engine::ContentError("--make-thumbnails: no object \"" + path + "\" in scene " + runtime.ActiveScene().name);
  VehicleThumbnailGenerator* generator = object->GetComponent<VehicleThumbnailGenerator>();
  if (generator) return generator->GenerateThumbnails();
  // A generator added here would have no camera, spawn point or templates, so a missing one is
  // reported as an error.
  const std::string failure = "--make-thumbnails: " + path + " has no Zolta.VehicleThumbnailGenerator";
  Engine::Log::Error(failure, object);
  return failure;
}

}  // namespace Zolta
