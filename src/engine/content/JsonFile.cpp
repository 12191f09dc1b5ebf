#include "engine/content/JsonFile.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "engine/content/ContentError.h"

namespace Engine {
namespace {

// Readers, copies and the objects built from a document recurse through its nesting; deeper
// than this the stack would not hold them. A chain of objects uses two levels per object.
constexpr size_t MaxDepth = 20000;

// Builds the document as nlohmann's own parser does, keeping the open containers so that an
// error can say where in the document it happened.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit DocumentBuilder(const std::string& file) : file(file) {}

  Json document;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& key) override {
    open.back().key = std::move(key);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) override {
    if (dynamic_cast<const Json::out_of_range*>(&error)) {
      const std::string what = "the number " + token + " is too large";
      throw ContentError::At(file, "", open.empty() ? what : "field \"" + FieldPath() + "\": " + what);
    }
    throw ContentError::At(file, "", std::string("not valid JSON: ") + error.what());
  }

 private:
  struct Level {
    Json* container;
    std::string key;  // objects: of the value being read
  };

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  Json* Place(Json value) {
    if (open.empty()) {
      document = std::move(value);
      return &document;
    }
    Json& parent = *open.back().container;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    Json& slot = parent[open.back().key];
    slot = std::move(value);
    return &slot;
  }

  bool Open(Json container) {
    if (open.size() == MaxDepth)
      throw ContentError::At(file, "", "objects and lists nested deeper than " + std::to_string(MaxDepth) + " levels");
    Json* placed = Place(std::move(container));
    open.push_back({placed, {}});
    return true;
  }

  bool Close() {
    open.pop_back();
    return true;
  }

  // "objects[2].position[0]": the value being read; built only for a message.
  std::string FieldPath() const {
    std::string path;
    for (size_t i = 0; i < open.size(); ++i) {
      const Json& container = *open[i].container;
      if (container.is_array()) {
        const bool innermost = i + 1 == open.size();
        path += '[';
        path += std::to_string(innermost ? container.size() : container.size() - 1);
        path += ']';
      } else {
        if (!path.empty()) path += '.';
        path += open[i].key;
      }
    }
    return path;
  }

  const std::string& file;
  std::vector<Level> open;
};

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw ContentError::At(displayName, "", "is a folder, not a file");
  std::ifstream in(file);
  if (!in) throw ContentError::At(displayName, "", "cannot open the file");
  DocumentBuilder builder(displayName);
  Json::sax_parse(in, &builder);
  return std::move(builder.document);
}

}  // namespace Engine
