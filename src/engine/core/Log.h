#pragma once
// The engine's log: four levels, an optional context object, and three kinds of sink (the
// console, a log file, a capture for tests). Text may carry <color=name>...</color> tags: the
// console turns them into terminal colours when stderr is a terminal, the file and a console
// that is not a terminal get the text without them, the capture keeps the text as logged.
// Every call writes exactly one line: control characters in the text come out escaped
// (\n, \r, \t, other bytes below 0x20 and DEL as \x1b), so text from outside cannot forge lines.
// Verbose lines (one per game event) are dropped unless verbose logging is on.
#include <fmt/core.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Verbose, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  const Object* context;
};

class Log {
 public:
  static void Verbose(std::string_view text, const Object* context = nullptr);
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context);
  // A line formatted on the stack, so logging mid-run does not allocate; longer lines are cut.
  static constexpr size_t FormatCapacity = 256;
  template <class... Args>
  static void Format(LogLevel level, const Object* context, fmt::format_string<Args...> format, Args&&... args) {
    if (!Enabled(level)) return;
    char line[FormatCapacity];
    auto written = fmt::format_to_n(line, sizeof line, format, std::forward<Args>(args)...);
    Write(level, std::string_view(line, written.out), context);
  }

  // Console output on stderr; on by default.
  static void SetConsole(bool enabled);
  // Verbose lines; off by default. Answers the previous setting.
  static bool SetVerbose(bool enabled);
  static bool Enabled(LogLevel level);
  // Writes every line to path (a new file each run); an empty path closes the file. False when it
  // cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // Writes the prefix, text and a newline to out, through a buffer on the stack, so lines
  // mid-run do not allocate. The colour tags become ANSI colours with colours on and are left
  // out with colours off.
  static void WriteLine(std::FILE* out, const char* prefix, std::string_view text, bool colours);
  // Whether the console's lines are coloured: only when the stream is a terminal.
  static bool IsTerminal(std::FILE* stream);
  static const char* Prefix(LogLevel level);
};

// Collects every log line while it lives (tests read what was logged).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  std::vector<std::string> Lines() const;
  void Clear() { entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries;
  LogCapture* previous;
};

}  // namespace Engine
