/*
 * Finds a WAV file's channels, rate and frame count by walking its chunks, without reading the
 * samples. Run checks the RIFF header, takes the format from "fmt ", skips chunks it does not know
 * and stops at the first "data" chunk, whose size divided by the frame size gives the length.
 * Failures leave as a ContentError that carries the display name.
 */
#include "engine/audio/WavReader.h"

#include <array>
#include <cstring>

#include "engine/audio/LittleEndian.h"
#include "engine/content/ContentError.h"

namespace Engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

uint32_t ReadLittle(const unsigned char* bytes, int count) {
  return static_cast<uint32_t>(LittleEndian::Read(bytes, count));
}

struct ChunkHeader {
  std::array<char, 4> id{};
  uint32_t size = 0;
};

// False at the end of the stream or on a cut-off header, which ends the walk in Run.
bool ReadChunkHeader(std::istream& in, ChunkHeader& header) {
  unsigned char bytes[8];
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
  std::memcpy(header.id.data(), bytes, 4);
  header.size = ReadLittle(bytes + 4, 4);
  return true;
}

bool Is(const ChunkHeader& header, const char* id) { return std::memcmp(header.id.data(), id, 4) == 0; }

class WavParse {
 public:
  WavParse(std::istream& in, const std::string& file) : in(in), file(file) {}

  AudioFormat Run() {
    ReadRiffHeader();
    ChunkHeader chunk;
    while (ReadChunkHeader(in, chunk)) {
      if (Is(chunk, "fmt ")) {
        ReadFormat(chunk.size);
      } else if (Is(chunk, "data")) {
        // The walk ends here, so a "fmt " chunk counts only if it came earlier; Finish checks
        // that.
        return Finish(DataBytes(chunk.size));
      } else {
        // Chunks are padded to an even size.
        in.seekg(chunk.size + (chunk.size & 1), std::ios::cur);
      }
    }
    throw Fail("no \"data\" chunk");
  }

 private:
  void ReadRiffHeader() {
    unsigned char bytes[12];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes) || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
      throw Fail("not a WAV file (no RIFF/WAVE header)");
  }

  void ReadFormat(uint32_t size) {
    unsigned char bytes[16];
    if (size < sizeof bytes || !in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
      throw Fail("the \"fmt \" chunk is too short");
    uint16_t encoding = static_cast<uint16_t>(ReadLittle(bytes, 2));
    if (encoding != FormatPcm && encoding != FormatFloat && encoding != FormatExtensible)
      throw Fail("unsupported WAV encoding " + std::to_string(encoding) + " (use PCM or float samples)");
    format.channels = static_cast<int>(ReadLittle(bytes + 2, 2));
    // A rate too large for int turns negative in the cast, and the check below rejects it.
    format.frequency = static_cast<int>(ReadLittle(bytes + 4, 4));
    // Bytes in one frame across all channels. Finish divides by it, so zero is refused below.
    blockAlign = ReadLittle(bytes + 12, 2);
    if (format.channels == 0 || format.frequency <= 0 || blockAlign == 0)
      throw Fail("the \"fmt \" chunk names no channels, rate or frame size");
    // Skips the rest of the chunk and its pad byte, so the next header is read from the right
    // place: a 40-byte chunk leaves 24 bytes to pass over.
    in.seekg(size - sizeof bytes + (size & 1), std::ios::cur);
    haveFormat = true;
  }

  // The size the chunk claims, or what is left of the file when a streaming writer left it
  // unset or too large.
  uint64_t DataBytes(uint32_t claimed) {
    // Taken before the seek, while the stream still stands at the first data byte. The stream is
    // left at its end, which is fine as nothing is read after this.
    std::streampos start = in.tellg();
    in.seekg(0, std::ios::end);
    uint64_t left = static_cast<uint64_t>(in.tellg() - start);
    return claimed < left ? claimed : left;
  }

  AudioFormat Finish(uint64_t dataBytes) {
    if (!haveFormat) throw Fail("the \"data\" chunk comes before any \"fmt \" chunk");
    // A partial frame at the end is dropped: 1003 bytes at 4 bytes a frame give 250 frames.
    format.frames = static_cast<int64_t>(dataBytes / blockAlign);
    if (format.frames == 0) throw Fail("the file holds no samples");
    return format;
  }

  ContentError Fail(const std::string& what) const { return ContentError::At(file, "", what); }

  std::istream& in;
  // Refers to the caller's string, so the parser must not outlive it; Read uses it as a temporary
  // within one expression.
  const std::string& file;
  AudioFormat format;
  uint32_t blockAlign = 0;
  bool haveFormat = false;
};

}  // namespace

AudioFormat WavReader::Read(std::istream& in, const std::string& displayName) {
  return WavParse(in, displayName).Run();
}

}  // namespace Engine
