#pragma once
// A content document as read: its values in one list in document order, each list and object
// followed by its members (an object's as key, value, key, value...). Reading a file allocates
// a few blocks rather than some for every value, and a reader walks the values in place.
// Strings point into the document's own text, or into its copies of the strings it had to
// decode. A JsonNode lives as long as its document; the document moves but does not copy.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonNode {
 public:
  enum class Kind : uint8_t { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };

  bool is_null() const { return type == Kind::Null; }
  bool is_boolean() const { return type == Kind::Boolean; }
  bool is_number() const { return type == Kind::Unsigned || type == Kind::Signed || type == Kind::Float; }
  bool is_number_integer() const { return type == Kind::Unsigned || type == Kind::Signed; }
  bool is_number_unsigned() const { return type == Kind::Unsigned; }
  bool is_string() const { return type == Kind::String; }
  bool is_array() const { return type == Kind::Array; }
  bool is_object() const { return type == Kind::Object; }
  bool is_structured() const { return is_array() || is_object(); }

  // The elements of a list or the members of an object; 0 for anything else.
  size_t size() const { return is_structured() ? count : 0; }

  // A list's elements, or an object's values, in order.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonNode;
    using difference_type = std::ptrdiff_t;
    using pointer = const JsonNode*;
    using reference = const JsonNode&;
    Iterator(const JsonNode* at, bool members) : at(at), members(members) {}
    const JsonNode& operator*() const { return members ? at[1] : *at; }
    const JsonNode* operator->() const { return &**this; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at == other.at; }

   private:
    const JsonNode* at;  // the element, or the member's key
    bool members;
  };
  Iterator begin() const { return {this + 1, is_object()}; }
  Iterator end() const { return {this + extent, is_object()}; }

  struct Member {
    std::string_view key;
    const JsonNode& value;
  };
  class MemberIterator {
   public:
    explicit MemberIterator(const JsonNode* key) : key(key) {}
    Member operator*() const { return {key->text(), key[1]}; }
    MemberIterator& operator++();
    bool operator==(const MemberIterator& other) const { return key == other.key; }

   private:
    const JsonNode* key;
  };
  struct Members {
    const JsonNode* object;
    MemberIterator begin() const { return MemberIterator(object->is_object() ? object + 1 : object + object->extent); }
    MemberIterator end() const { return MemberIterator(object + object->extent); }
  };
  // An object's members in document order; a key written twice is there twice.
  Members items() const { return {this}; }

  // An object's value for key, the last one when the key is written twice; null when absent.
  const JsonNode* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The value for key, or a null value when absent (or when this is not an object).
  const JsonNode& operator[](std::string_view key) const;
  const JsonNode& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // A list's element at index (counted from the front), or a null value past its end.
  const JsonNode& operator[](size_t index) const;
  const JsonNode& operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }

  // A string's characters; empty for anything else.
  std::string_view text() const { return is_string() ? std::string_view(data.chars, count) : std::string_view(); }
  bool boolean() const { return type == Kind::Boolean && data.boolean; }
  // A number as Kind, converted as a cast would; 0 for anything else.
  template <class Kind>
  Kind number() const;
  // A string's copy; empty for anything else.
  std::string string() const { return std::string(text()); }
  // The value as T: a string, a bool or a number, as string(), boolean() and number() give it.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) return string();
    else if constexpr (std::is_same_v<T, bool>) return boolean();
    else return number<T>();
  }
  // An object's string value for key, or fallback.
  std::string value_or(std::string_view key, const std::string& fallback) const;

  // The value written compactly, as nlohmann's dump() writes it.
  std::string dump() const;
  nlohmann::ordered_json ToJson() const;

 private:
  friend class JsonTreeBuilder;

  Kind type = Kind::Null;
  uint32_t count = 0;   // lists and objects: members; strings: characters
  uint32_t extent = 1;  // the nodes from this one to the end of its members
  union {
    bool boolean;
    uint64_t whole;
    int64_t signedWhole;
    double real;
    const char* chars;
  } data{};
};

template <class Kind>
Kind JsonNode::number() const {
  switch (type) {
    case JsonNode::Kind::Unsigned: return static_cast<Kind>(data.whole);
    case JsonNode::Kind::Signed: return static_cast<Kind>(data.signedWhole);
    case JsonNode::Kind::Float: return static_cast<Kind>(data.real);
    default: return Kind{};
  }
}

class JsonDocument {
 public:
  // A document of text not yet read: no values, until a reader fills it.
  explicit JsonDocument(std::string_view text = {});
  // The same, taking the first length characters of text.
  JsonDocument(std::unique_ptr<char[]> text, size_t length) : text(std::move(text)), length(length) {}

  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const JsonNode& Root() const;
  bool HasValues() const { return !nodes.empty(); }
  std::string_view Text() const { return {text.get(), length}; }

 private:
  friend class JsonTreeBuilder;

  std::unique_ptr<char[]> text;  // a block of its own: it, and the strings pointing into it, survive a move
  size_t length = 0;
  std::vector<JsonNode> nodes;
  std::deque<std::string> decoded;  // strings not found whole in the text; a deque keeps them in place
};

// Fills a document's values in order: a reader calls Open and Close around a container's
// members (in objects a key, as a string, before each value) and the others for the rest.
class JsonTreeBuilder {
 public:
  explicit JsonTreeBuilder(JsonDocument& document) : document(document) {}

  void Null() { Push(JsonNode::Kind::Null); }
  void Boolean(bool value) { Push(JsonNode::Kind::Boolean).data.boolean = value; }
  void Unsigned(uint64_t value) { Push(JsonNode::Kind::Unsigned).data.whole = value; }
  void Signed(int64_t value) { Push(JsonNode::Kind::Signed).data.signedWhole = value; }
  void Float(double value) { Push(JsonNode::Kind::Float).data.real = value; }
  // A string found whole in the document's text, from offset.
  void TextString(size_t offset, size_t length);
  // A string made by the reader (escapes decoded); the document keeps a copy.
  void OwnString(std::string&& characters);
  // A list or object; its members follow until Close. Open answers the container's place.
  size_t Open(bool object) { return Place(Push(object ? JsonNode::Kind::Object : JsonNode::Kind::Array)); }
  void Close(size_t container, size_t members);
  // Drops every value, for a reader that gives up.
  void Clear() {
    document.nodes.clear();
    document.decoded.clear();
  }
  void Reserve(size_t values) { document.nodes.reserve(values); }

 private:
  JsonNode& Push(JsonNode::Kind kind);
  size_t Place(const JsonNode& node) const { return static_cast<size_t>(&node - document.nodes.data()); }

  JsonDocument& document;
};

}  // namespace Engine
