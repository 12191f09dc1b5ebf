/*
 * Writes JSON in one fixed layout and applies it to a folder. Write walks the document recursively
 * and appends to a single string, passing down the indent and the column where each value starts,
 * which FitsOneLine needs to judge an array. FormatContentFolder collects the files, formats each
 * and rewrites those whose bytes differ.
 */
#include "engine/content/ContentFormat.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/os/SafeFiles.h"

namespace Engine {
namespace {

constexpr size_t LineWidth = 100;

// dump adds the quotes and escapes, which is why object keys pass through here too.
std::string Scalar(const nlohmann::ordered_json& value) { return value.dump(); }

std::string OneLine(const nlohmann::ordered_json& array) {
  std::string line = "[";
  for (size_t i = 0; i < array.size(); ++i) {
    if (i) line += ", ";
    line += Scalar(array[i]);
  }
  return line + "]";
}

// column: where the array's opening bracket stands on its line.
bool FitsOneLine(const nlohmann::ordered_json& array, size_t column) {
  // The order matters: an array holding an object or array is split whatever its length, and one
  // of numbers stays on one line however long. Only the remaining arrays are measured.
  if (std::any_of(array.begin(), array.end(), [](const nlohmann::ordered_json& v) { return v.is_structured(); })) return false;
  if (std::all_of(array.begin(), array.end(), [](const nlohmann::ordered_json& v) { return v.is_number(); })) return true;
  // At column 80 an array of 20 characters just fits and one of 21 is split. A comma after it is
  // not counted.
  return column + OneLine(array).size() <= LineWidth;
}

void Write(const nlohmann::ordered_json& value, size_t indent, size_t column, std::string& out) {
  const std::string inner(indent + 2, ' ');
  if (value.is_object() && !value.empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      const std::string name = Scalar(nlohmann::ordered_json(key));
      out.append(first ? "" : ",\n").append(inner).append(name).append(": ");
      first = false;
      // The value starts after the indent, the quoted key and ": ". For "name" at the top level
      // that is 2 + 6 + 2 = 10.
      Write(member, indent + 2, inner.size() + name.size() + 2, out);
    }
    out.append("\n").append(indent, ' ').append("}");
  } else if (value.is_array() && !value.empty() && !FitsOneLine(value, column)) {
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      out.append(i ? ",\n" : "").append(inner);
      Write(value[i], indent + 2, inner.size(), out);
    }
    out.append("\n").append(indent, ' ').append("]");
  } else if (value.is_array()) {
    // Empty arrays end up here as "[]", and empty objects in the last branch as "{}".
    out += OneLine(value);
  } else {
    out += Scalar(value);
  }
}

// Binary mode keeps line endings as they are, so the later comparison is byte for byte. A file
// that can't be opened gives empty text, which then fails to parse.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string FormatContent(const nlohmann::ordered_json& document) {
  std::string out;
  Write(document, 0, 0, out);
  return out + "\n";
}

std::vector<std::filesystem::path> FormatContentFolder(const std::filesystem::path& root) {
  // The list is complete before anything is written, so rewriting files can't disturb the
  // directory walk. Sorting gives a fixed order, which the walk does not.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::filesystem::path> changed;
  for (const std::filesystem::path& file : files) {
    std::string text = ReadText(file);
    // The false turns off parse exceptions; bad input gives a discarded value, so the error can
    // name the file.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) throw ContentError::At(file.string(), "", "not valid JSON");
    std::string formatted = FormatContent(document);
    if (formatted == text) continue;
    // A failed write leaves the old file whole.
    if (std::string failure = Os::WriteFileAtomically(file, formatted); !failure.empty())
      throw ContentError::At(file.string(), "", failure);
    changed.push_back(std::filesystem::relative(file, root));
  }
  return changed;
}

}  // namespace Engine
