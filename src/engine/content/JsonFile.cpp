#include "engine/content/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/PlainJsonScan.h"
#include "engine/os/UniqueFd.h"

namespace Engine {
namespace {

// Readers, copies and the objects built from a document recurse through its nesting; deeper
// than this the stack would not hold them. A chain of objects uses two levels per object.
constexpr size_t MaxDepth = 20000;

// Builds the document from nlohmann's own parser, keeping the open containers so that an
// error can say where in the document it happened. Containers deeper than keptLevels are
// checked but left empty.
class DocumentBuilder final : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  DocumentBuilder(JsonDocument& document, const std::string& file, size_t keptLevels)
      : tree(document), file(file), keptLevels(keptLevels) {}

  bool null() override { return Add([&] { tree.Null(); }); }
  bool boolean(bool value) override { return Add([&] { tree.Boolean(value); }); }
  bool number_integer(number_integer_t value) override { return Add([&] { tree.Signed(value); }); }
  bool number_unsigned(number_unsigned_t value) override { return Add([&] { tree.Unsigned(value); }); }
  bool number_float(number_float_t value, const string_t&) override { return Add([&] { tree.Float(value); }); }
  bool string(string_t& value) override { return Add([&] { tree.OwnString(std::move(value)); }); }
  // Binary values come only from binary formats, never from JSON text.
  bool binary(binary_t&) override { return Add([&] { tree.Null(); }); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& key) override {
    Level& level = open.back();
    level.key = key;
    if (level.kept) tree.OwnString(std::move(key));
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) override {
    if (dynamic_cast<const nlohmann::ordered_json::out_of_range*>(&error)) {
      const std::string what = "the number " + token + " is too large";
      throw ContentError::At(file, "", open.empty() ? what : "field \"" + FieldPath() + "\": " + what);
    }
    throw ContentError::At(file, "", std::string("not valid JSON: ") + error.what());
  }

 private:
  struct Level {
    size_t place;  // the container's value in the tree
    bool array;
    bool present;  // in the tree, though perhaps left empty
    bool kept;     // its members are in the tree too
    size_t count = 0;  // values begun in it
    std::string key;   // objects: of the value being read
  };

  // Whether the next value goes into the tree; counts it in its container.
  bool NextIsKept() {
    if (open.empty()) return true;
    ++open.back().count;
    return open.back().kept;
  }

  template <class Put>
  bool Add(Put put) {
    if (NextIsKept()) put();
    return true;
  }

  bool Open(bool array) {
    if (open.size() == MaxDepth)
      throw ContentError::At(file, "", "objects and lists nested deeper than " + std::to_string(MaxDepth) + " levels");
    const bool present = NextIsKept();
    const size_t place = present ? tree.Open(!array) : 0;
    open.push_back({place, array, present, present && open.size() < keptLevels, 0, {}});
    return true;
  }

  bool Close() {
    const Level& level = open.back();
    if (level.present) tree.Close(level.place, level.kept ? level.count : 0);
    open.pop_back();
    return true;
  }

  // "objects[2].position[0]": the value being read; built only for a message.
  std::string FieldPath() const {
    std::string path;
    for (size_t i = 0; i < open.size(); ++i) {
      if (open[i].array) {
        const bool innermost = i + 1 == open.size();
        path += '[';
        path += std::to_string(innermost ? open[i].count : open[i].count - 1);
        path += ']';
      } else {
        if (!path.empty()) path += '.';
        path += open[i].key;
      }
    }
    return path;
  }

  JsonTreeBuilder tree;
  const std::string& file;
  const size_t keptLevels;
  std::vector<Level> open;
};

[[noreturn]] void RefuseToOpen(const std::filesystem::path& file, const std::string& displayName) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw ContentError::At(displayName, "", "is a folder, not a file");
  throw ContentError::At(displayName, "", "cannot open the file");
}

// Read whole into the document's own block, with the size known up front: a stream copies it
// through its buffers.
JsonDocument ReadText(const std::filesystem::path& file, const std::string& displayName) {
  const Os::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || S_ISDIR(status.st_mode)) RefuseToOpen(file, displayName);
  // One byte over the size, so the read that meets the end needs no room of its own.
  size_t room = static_cast<size_t>(status.st_size) + 1;
  auto text = std::make_unique_for_overwrite<char[]>(room);
  size_t filled = 0;
  while (true) {
    if (filled == room) {
      auto larger = std::make_unique_for_overwrite<char[]>(room * 2);
      std::copy(text.get(), text.get() + filled, larger.get());
      text = std::move(larger);
      room *= 2;
    }
    const ssize_t got = ::read(fd.Get(), text.get() + filled, room - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ContentError::At(displayName, "", "cannot read the file");
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return JsonDocument(std::move(text), filled);
}

JsonDocument ReadKeeping(JsonDocument document, const std::string& displayName, int keptLevels) {
  if (ScanPlainJson(document, keptLevels)) return document;
  DocumentBuilder builder(document, displayName, static_cast<size_t>(keptLevels));
  nlohmann::ordered_json::sax_parse(document.Text(), &builder);
  return document;
}

}  // namespace

JsonDocument ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
  return ReadKeeping(ReadText(file, displayName), displayName, PlainJsonAllLevels);
}

JsonDocument ReadJsonTopLevel(const std::filesystem::path& file, const std::string& displayName) {
  return ReadKeeping(ReadText(file, displayName), displayName, 1);
}

JsonDocument ReadJsonText(std::string_view text, const std::string& displayName) {
  return ReadKeeping(JsonDocument(text), displayName, PlainJsonAllLevels);
}

JsonDocument ReadJsonValue(const nlohmann::ordered_json& value) { return ReadJsonText(value.dump(), "inline.json"); }

}  // namespace Engine
