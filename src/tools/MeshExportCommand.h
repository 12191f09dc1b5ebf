#pragma once
// The program's --export-mesh PATH: once the scene's first frame has ended, the mesh of the
// object at PATH ("/Road", "/Workshop/Strip") goes to <data folder>/<name>.obj through the
// object's MeshObjExporter, which is added for the run when the object has none.
#include <string>

namespace Zolta {

class MeshExportCommand {
 public:
  // Answers the error the exporter logged (no mesh, the file not written), or empty once the
  // file is written. Throws Engine::ContentError naming the path when no object has it.
  static std::string Run(const std::string& path);
};

}  // namespace Zolta
