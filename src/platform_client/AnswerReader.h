#pragma once
// Reads a JSON object answer into a record, member by member: absent (or null) members keep
// the record's defaults, a member of another type marks the answer unreadable. The reason is
// short enough to show in a result: the parser's own message, or which member was wrong.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vexa {

class AnswerReader {
 public:
  // Parses text; unreadable unless it is one JSON object.
  explicit AnswerReader(std::string_view text);

  bool Readable() const { return reason.empty(); }
  const std::string& Reason() const { return reason; }
  const nlohmann::json& Root() const { return root; }

  // True when the member was there and read.
  bool Text(const nlohmann::json& object, const char* name, std::string& out);
  void Integer(const nlohmann::json& object, const char* name, int& out);
  // The member when it is an array; null (and unreadable when present otherwise) when not.
  const nlohmann::json* Array(const nlohmann::json& object, const char* name);
  // Marks the answer unreadable with reason (the first reason is kept).
  void Reject(std::string why);

 private:
  const nlohmann::json* Member(const nlohmann::json& object, const char* name) const;

  nlohmann::json root;
  std::string reason;
};

}  // namespace Vexa
