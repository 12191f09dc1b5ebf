/*
 * Writes levelled log lines to a capture, a file and the console, whichever are set. Write is the
 * one way in: it drops disabled levels, then hands the raw text to the capture and a formatted
 * line to the file and to stderr. Formatting splits the text at its colour tags, turns these into
 * ANSI codes or leaves them out, escapes control characters in the rest and gathers the result in
 * a fixed buffer. The settings live in one shared LogSinks, which has no lock.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

struct LogSinks {
  bool console = true;
  bool consoleColours = Log::IsTerminal(stderr);
  bool verbose = false;
  // Owned here: opened by OpenFile and closed by CloseFile; null means no log file.
  FILE* file = nullptr;
  // Borrowed: points at the innermost living LogCapture, which registers and removes itself.
  LogCapture* capture = nullptr;
};

// Built on first use, so code that logs during static initialisation finds the sinks ready.
LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

const char* AnsiFor(std::string_view colour) {
  struct Named {
    const char* name;
    const char* code;
  };
  static const Named table[] = {{"red", "\x1b[31m"},     {"green", "\x1b[32m"}, {"yellow", "\x1b[33m"},
                                {"blue", "\x1b[34m"},    {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},
                                {"white", "\x1b[37m"},   {"orange", "\x1b[33m"}, {"grey", "\x1b[90m"},
                                {"gray", "\x1b[90m"}};
  for (const Named& n : table)
    if (colour == n.name) return n.code;
  // An unknown colour name selects the terminal's default foreground.
  return "\x1b[39m";
}

// Calls emit(piece, isColour) with each piece of text, in order, the colour tags as ANSI
// colours or, with colours off, left out.
template <class Emit>
void ForEachPiece(std::string_view text, bool colours, Emit&& emit) {
  size_t plainFrom = 0;
  size_t i = 0;
  auto flushPlain = [&] {
    if (i > plainFrom) emit(text.substr(plainFrom, i - plainFrom), false);
  };
  while (i < text.size()) {
    // A tag without its closing '>' fails the search below and stays in the line as plain text.
    if (text.compare(i, 7, "<color=") == 0) {
      size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        flushPlain();
        // For "<color=red>" at i = 0, end is 10 and the name is the 3 characters from 7 on.
        if (colours) emit(std::string_view(AnsiFor(text.substr(i + 7, end - i - 7))), true);
        i = plainFrom = end + 1;
        continue;
      }
    }
    if (text.compare(i, 8, "</color>") == 0) {
      flushPlain();
      if (colours) emit(std::string_view("\x1b[0m"), true);
      i = plainFrom = i + 8;
      continue;
    }
    ++i;
  }
  flushPlain();
}

// Collects a line in a fixed buffer and writes it out in as few calls as it fits in.
class LineBuffer {
 public:
  explicit LineBuffer(std::FILE* out) : out(out) {}
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;
  ~LineBuffer() { Flush(); }

  void Append(std::string_view piece) {
    while (!piece.empty()) {
      // Flushes only when another byte needs room: a line of 600 bytes goes out as 512 and then,
      // from the destructor, 88.
      if (used == sizeof buffer) Flush();
      size_t n = std::min(piece.size(), sizeof buffer - used);
      std::memcpy(buffer + used, piece.data(), n);
      used += n;
      piece.remove_prefix(n);
    }
  }

 private:
  void Flush() {
    if (used) std::fwrite(buffer, 1, used, out);
    used = 0;
  }

  std::FILE* out;
  char buffer[512];
  size_t used = 0;
};

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
// count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A log line is one line whatever its text carries: text from outside (deep links, answers,
// file names) could otherwise start a line that looks like the game's own.
void AppendEscaped(LineBuffer& line, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  while (!text.empty()) {
    size_t plain = 0;
    while (plain < text.size() && !IsControl(text[plain])) ++plain;
    line.Append(text.substr(0, plain));
    if (plain == text.size()) return;
    const unsigned char c = static_cast<unsigned char>(text[plain]);
    const char named = c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : '\0';
    // A newline becomes the two characters \n; a control character without a short name takes all
    // four, so byte 0x1b becomes \x1b.
    const char escape[4] = {'\\', named ? named : 'x', Hex[c >> 4], Hex[c & 0xf]};
    line.Append(std::string_view(escape, named ? 2 : 4));
    text.remove_prefix(plain + 1);
  }
}

}  // namespace

void Log::Verbose(std::string_view text, const Object* context) { Write(LogLevel::Verbose, text, context); }
void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose: return "VERB ";
    case LogLevel::Info: return "INFO ";
    case LogLevel::Warning: return "WARN ";
    case LogLevel::Error: return "ERROR ";
  }
  return "";
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  if (!Enabled(level)) return;
  LogSinks& sinks = Sinks();
  // The capture keeps the text as passed, with its tags and control characters, and holds the
  // context as a bare pointer.
  if (sinks.capture) sinks.capture->entries.push_back({level, std::string(text), context});
  if (sinks.file) {
    WriteLine(sinks.file, Prefix(level), text, false);
    // Flushed after each line, so the lines written so far are in the file even if the process
    // then crashes.
    std::fflush(sinks.file);
  }
  if (sinks.console) WriteLine(stderr, Prefix(level), text, sinks.consoleColours);
}

void Log::SetConsole(bool enabled) { Sinks().console = enabled; }

// Returns the former setting so that a caller can put it back.
bool Log::SetVerbose(bool enabled) { return std::exchange(Sinks().verbose, enabled); }

bool Log::Enabled(LogLevel level) { return level != LogLevel::Verbose || Sinks().verbose; }

bool Log::IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  // An empty path means logging without a file and counts as success; the previous file is closed
  // by then.
  if (path.empty()) return true;
  Sinks().file = std::fopen(path.c_str(), "w");
  return Sinks().file != nullptr;
}

void Log::CloseFile() {
  if (Sinks().file) std::fclose(Sinks().file);
  // Cleared so that Write skips the closed stream and a second call does nothing.
  Sinks().file = nullptr;
}

void Log::WriteLine(std::FILE* out, const char* prefix, std::string_view text, bool colours) {
  // The buffer's destructor writes out the rest, so the line has reached the stream by the time
  // Write flushes it.
  LineBuffer line(out);
  line.Append(prefix);
  ForEachPiece(text, colours, [&line](std::string_view piece, bool colour) {
    // Colour codes bypass the escaping, which would otherwise turn their leading ESC byte into
    // visible text.
    if (colour) line.Append(piece);
    else AppendEscaped(line, piece);
  });
  line.Append("\n");
}

// Captures nest: the newest takes the entries and its destructor reinstates the one before, so
// they must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous(Sinks().capture) { Sinks().capture = this; }
LogCapture::~LogCapture() { Sinks().capture = previous; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogEntry& e : entries)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts entries, not occurrences: an entry "aa" adds 1 for "a".
size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (const LogEntry& e : entries)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> lines;
  for (const LogEntry& e : entries) lines.push_back(e.text);
  return lines;
}

}  // namespace Engine
