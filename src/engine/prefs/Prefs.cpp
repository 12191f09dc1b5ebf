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

template <class Number>
std::string NumberText(Number value) {
  std::array<char, 32> text;
  auto [end, failure] = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), end);
}

// Only text that is wholly a number counts.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (failure != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Prefs::Prefs(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout)
    : file(std::make_unique<PrefsFile>(path, busyTimeout)) {
  loaded = file->ReadAll(values);
}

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
  values.insert_or_assign(std::string(key), std::string(value));
  pending.entries.insert_or_assign(std::string(key), std::string(value));
}

void Prefs::SetInt(std::string_view key, int value) { SetString(key, NumberText(value)); }

void Prefs::SetFloat(std::string_view key, float value) { SetString(key, NumberText(value)); }

void Prefs::DeleteKey(std::string_view key) {
  if (auto found = values.find(key); found != values.end()) values.erase(found);
  pending.entries.insert_or_assign(std::string(key), std::nullopt);
}

void Prefs::DeleteAll() {
  values.clear();
  pending.entries.clear();
  pending.clearAll = true;
}

bool Prefs::Save() {
  if (pending.Empty()) return true;
  if (!loaded) {
    Log::Error(fmt::format("Preferences: not saving to {}: it could not be read when the game started, and "
                           "writing now could overwrite saved progress",
                           File().string()));
    return false;
  }
  if (!file->Write(pending)) return false;
  pending = {};
  return true;
}

const std::filesystem::path& Prefs::File() const { return file->Path(); }

}  // namespace Engine
