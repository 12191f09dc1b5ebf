#include "engine/app/RunSummary.h"

#include <cstdio>

namespace Engine {

// A message may quote a command-line word that is not UTF-8.
void PrintSummary(nlohmann::ordered_json summary, std::string_view error) {
  if (!error.empty()) summary["error"] = error;
  std::printf("%s\n", summary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  std::fflush(stdout);
}

}  // namespace Engine
