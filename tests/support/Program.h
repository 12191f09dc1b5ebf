#pragma once
// Runs the zolta program as a player would, capturing its exit status, stdout and stderr.
#include <string>

namespace Test {

struct ProgramResult {
  int status;
  std::string out;
  std::string err;
};

// arguments are appended to the program path as given (shell-quoted by the caller).
ProgramResult RunProgram(const std::string& arguments);
std::string ReadFile(const std::string& path);

}  // namespace Test
