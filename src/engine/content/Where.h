#pragma once
// Where in a content file a thing is read, for error messages: an object's path, built only
// when a message is (a path costs its depth, and deep files have many objects), then what
// follows it ("#Zolta.Mover.stops[2]"). The object must outlive the Where.
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

class Where {
 public:
  Where() = default;
  Where(std::string text) : rest(std::move(text)) {}
  Where(const char* text) : rest(text) {}
  explicit Where(const GameObject& object, std::string rest = {}) : object(&object), rest(std::move(rest)) {}

  // This place with more after it.
  Where Then(std::string_view more) const;
  std::string Text() const;

 private:
  const GameObject* object = nullptr;
  std::string rest;
};

}  // namespace Engine
