#pragma once
// The program's --make-thumbnails PATH: once the scene's first frame has ended, the
// VehicleThumbnailGenerator on the object at PATH ("/Thumbnail Generator") makes its pictures.
#include <string>

namespace Zolta {

class ThumbnailCommand {
 public:
  // Answers the error that was logged (nothing to render, a file not written), or empty once
  // every picture is written. Throws Engine::ContentError when no object has the path.
  static std::string Run(const std::string& path);
};

}  // namespace Zolta
