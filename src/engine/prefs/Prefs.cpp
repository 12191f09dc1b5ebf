/*
 * Answers reads from a map in memory and gathers changes beside it until they are saved. Opening
 * fills the map from the file and registers its keys with the change record; each setter or delete
 * then alters the map and marks the record. Save hands both to the file and marks the record saved
 * after a successful write. Numbers are held as text, so the typed getters parse and the typed
 * setters format around the same string entries.
 */
#include "engine/prefs/Prefs.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsFile.h"

namespace Engine {
namespace {

// The shortest text of a number, on the stack.
struct NumberText {
  std::array<char, 32> text;
  std::size_t size = 0;

  template <class Number>
  explicit NumberText(Number value) {
    size = static_cast<std::size_t>(std::to_chars(text.data(), text.data() + text.size(), value).ptr - text.data());
  }
  // The view points into this object; SetInt and SetFloat can pass it on because the temporary
  // lives until their SetString call returns.
  std::string_view View() const { return {text.data(), size}; }
};

// Only text that is wholly a number counts.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use: for an int, "12.5" stops at the dot,
  // short of end. Empty or out-of-range text sets failure, so the getter's fallback applies.
  if (failure != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Prefs::Prefs(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout)
    : file(std::make_unique<PrefsFile>(path, busyTimeout)) {
  loaded = file->ReadAll(values);
  for (const auto& entry : values) pending.Track(entry.first);
}

// Defined here, where PrefsFile is complete, because destroying the unique_ptr needs the full
// type.
Prefs::~Prefs() = default;

Prefs* Prefs::Current() { return Runtime::Exists() ? Runtime::Current().FindSystem<Prefs>() : nullptr; }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values.find(key);
  return found != values.end() ? found->second : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  auto found = values.find(key);
  return found != values.end() ? ParseNumber<int>(found->second).value_or(fallback) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  auto found = values.find(key);
  return found != values.end() ? ParseNumber<float>(found->second).value_or(fallback) : fallback;
}

bool Prefs::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Prefs::SetString(std::string_view key, std::string_view value) {
  // Assigning into the existing text keeps its buffer: saving the same key again allocates
  // nothing unless the text outgrows it.
  if (auto found = values.find(key); found != values.end()) found->second.assign(value);
  else values.emplace(key, value);
  pending.Mark(key);
}

void Prefs::SetInt(std::string_view key, int value) { SetString(key, NumberText(value).View()); }

void Prefs::SetFloat(std::string_view key, float value) { SetString(key, NumberText(value).View()); }

void Prefs::DeleteKey(std::string_view key) {
  if (auto found = values.find(key); found != values.end()) values.erase(found);
  pending.Mark(key);
}

void Prefs::DeleteAll() {
  values.clear();
  pending.MarkAllDeleted();
}

bool Prefs::Save() {
  // Checked before loaded, so a store that could not be read still reports success while nothing
  // has changed.
  if (pending.Empty()) return true;
  if (!loaded) {
    Log::Error(fmt::format("Preferences: not saving to {}: it could not be read when the game started, and "
                           "writing now could overwrite saved progress",
                           File().string()));
    return false;
  }
  if (!file->Write(values, pending)) return false;
  // A failed write returns before this, which leaves the changes pending for the next Save.
  pending.MarkSaved();
  return true;
}

const std::filesystem::path& Prefs::File() const { return file->Path(); }

}  // namespace Engine
