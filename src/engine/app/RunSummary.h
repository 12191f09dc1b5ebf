#pragma once
// The program's one JSON line on stdout, printed at every exit: the run's figures once they
// exist, and "error" with the message when the run failed.
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Prints summary, with "error" added when error is not empty.
void PrintSummary(nlohmann::ordered_json summary, std::string_view error = {});

}  // namespace Engine
