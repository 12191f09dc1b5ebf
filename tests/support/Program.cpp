#include "support/Program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace Test {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramResult RunProgram(const std::string& arguments) {
  TempDir capture;
  std::string out = (capture.Path() / "out").string();
  std::string err = (capture.Path() / "err").string();
  std::string command = std::string(ZOLTA_BINARY) + " " + arguments + " >" + out + " 2>" + err;
  int raw = std::system(command.c_str());
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return {status, ReadFile(out), ReadFile(err)};
}

}  // namespace Test
