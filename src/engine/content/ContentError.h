#pragma once
// Bad content: the message names the file, the object path and the field. The program
// exits with status 2 on it.
#include <stdexcept>
#include <string>

namespace Engine {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
  // "file: where: what", leaving out empty parts.
  static ContentError At(const std::string& file, const std::string& where, const std::string& what);
};

}  // namespace Engine
