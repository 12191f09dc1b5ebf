/*
 * Walks and fills the flat list of values behind a JSON document. A node's extent says how many
 * nodes it spans, itself included, so iterators step over a whole subtree in one addition.
 * JsonTreeBuilder appends nodes through Push and sets a container's count and extent in Close, so
 * a container can be walked only once it is closed.
 */
#include "engine/content/JsonTree.h"

#include <algorithm>

namespace Engine {
namespace {

const JsonNode& NullNode() {
  static const JsonNode null;
  return null;
}

}  // namespace

// For {"a": [1, 2], "b": 3} the key "a" is node 1 and its list, of extent 3, is node 2; the next
// key is at 1 + 1 + 3 = 5.
JsonNode::Iterator& JsonNode::Iterator::operator++() {
  // An object's member is its key, then its value and the value's members.
  at = members ? at + 1 + at[1].extent : at + at->extent;
  return *this;
}

JsonNode::MemberIterator& JsonNode::MemberIterator::operator++() {
  key += 1 + key[1].extent;
  return *this;
}

const JsonNode* JsonNode::find(std::string_view key) const {
  const JsonNode* found = nullptr;
  // Runs to the end so that a later duplicate replaces an earlier one. For a node that is not an
  // object, items() is empty and the answer is null.
  for (const auto& [name, member] : items())
    if (name == key) found = &member;
  return found;
}

const JsonNode& JsonNode::operator[](std::string_view key) const {
  const JsonNode* found = find(key);
  return found ? *found : NullNode();
}

const JsonNode& JsonNode::operator[](size_t index) const {
  if (!is_array()) return NullNode();
  // Elements differ in extent, so reaching an index means walking from the front; a loop over
  // indexes costs quadratic time.
  for (const JsonNode& element : *this)
    if (index-- == 0) return element;
  return NullNode();
}

std::string JsonNode::value_or(std::string_view key, const std::string& fallback) const {
  const JsonNode* found = find(key);
  return found && found->is_string() ? found->string() : fallback;
}

std::string JsonNode::dump() const { return ToJson().dump(); }

nlohmann::ordered_json JsonNode::ToJson() const {
  switch (type) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return data.boolean;
    case Kind::Unsigned: return data.whole;
    case Kind::Signed: return data.signedWhole;
    case Kind::Float: return data.real;
    case Kind::String: return string();
    case Kind::Array: {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const JsonNode& element : *this) list.push_back(element.ToJson());
      return list;
    }
    case Kind::Object: {
      // A key written twice keeps its first place and the later value, as nlohmann reads it.
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      for (const auto& [key, member] : items()) object[std::string(key)] = member.ToJson();
      return object;
    }
  }
  return nullptr;
}

JsonDocument::JsonDocument(std::string_view text) : text(std::make_unique_for_overwrite<char[]>(text.size())), length(text.size()) {
  std::copy(text.begin(), text.end(), this->text.get());
}

const JsonNode& JsonDocument::Root() const { return nodes.empty() ? NullNode() : nodes.front(); }

void JsonTreeBuilder::TextString(size_t offset, size_t length) {
  JsonNode& node = Push(JsonNode::Kind::String);
  node.count = static_cast<uint32_t>(length);
  node.data.chars = document.text.get() + offset;
}

void JsonTreeBuilder::OwnString(std::string&& characters) {
  // The characters are pointed to only after the move into the deque, since a short string keeps
  // them inside the string object itself.
  const std::string& kept = document.decoded.emplace_back(std::move(characters));
  JsonNode& node = Push(JsonNode::Kind::String);
  node.count = static_cast<uint32_t>(kept.size());
  node.data.chars = kept.data();
}

// Takes a place rather than a reference because adding members may reallocate the nodes. Closing
// node 2 when the list holds 5 nodes gives extent 3.
void JsonTreeBuilder::Close(size_t container, size_t members) {
  JsonNode& node = document.nodes[container];
  node.count = static_cast<uint32_t>(members);
  node.extent = static_cast<uint32_t>(document.nodes.size() - container);
}

// The reference holds only until the next Push, which may move the nodes.
JsonNode& JsonTreeBuilder::Push(JsonNode::Kind kind) {
  JsonNode& node = document.nodes.emplace_back();
  node.type = kind;
  return node;
}

}  // namespace Engine
