#include "engine/audio/OggVorbisReader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/LittleEndian.h"
#include "engine/content/ContentError.h"

namespace Engine {
namespace {

constexpr size_t PageHeaderBytes = 27;
constexpr size_t MaxPageBytes = PageHeaderBytes + 255 + 255 * 255;
constexpr size_t ShortTailBytes = 4096;
constexpr size_t IdentificationBytes = 30;
constexpr uint64_t NoGranule = ~uint64_t{0};

struct PageHeader {
  uint64_t granule;
  uint32_t serial;
  int segments;
};

bool ParsePageHeader(const unsigned char* bytes, PageHeader& header) {
  if (std::memcmp(bytes, "OggS", 4) != 0 || bytes[4] != 0) return false;
  header.granule = LittleEndian::Read(bytes + 6, 8);
  header.serial = static_cast<uint32_t>(LittleEndian::Read(bytes + 14, 4));
  header.segments = bytes[26];
  return true;
}

class OggParse {
 public:
  OggParse(std::istream& in, const std::string& file) : in(in), file(file) {}

  AudioFormat Run() {
    uint32_t serial = ReadIdentification();
    format.frames = static_cast<int64_t>(LastGranule(serial));
    if (format.frames <= 0) throw Fail("the file holds no samples");
    return format;
  }

 private:
  // The first page carries the identification header as its first packet.
  uint32_t ReadIdentification() {
    std::vector<unsigned char> page(PageHeaderBytes + 255 + IdentificationBytes);
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    PageHeader header;
    if (static_cast<size_t>(in.gcount()) < PageHeaderBytes || !ParsePageHeader(page.data(), header))
      throw Fail("not an Ogg file (no \"OggS\" page)");
    const unsigned char* packet = page.data() + PageHeaderBytes + header.segments;
    if (static_cast<size_t>(in.gcount()) < PageHeaderBytes + header.segments + IdentificationBytes ||
        packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
      throw Fail("not an Ogg Vorbis file (only Vorbis streams are supported)");
    format.channels = packet[11];
    format.frequency = static_cast<int>(LittleEndian::Read(packet + 12, 4));
    if (format.channels == 0 || format.frequency <= 0) throw Fail("the Vorbis header names no channels or rate");
    return header.serial;
  }

  // The last page of the stream that ends a packet holds the total sample frames; it lies
  // within one maximal page of the end, and is most often short, so a short tail is tried first.
  uint64_t LastGranule(uint32_t serial) {
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    for (const size_t window : {ShortTailBytes, MaxPageBytes}) {
      const std::streamoff tail = std::min<std::streamoff>(size, static_cast<std::streamoff>(window));
      if (std::optional<uint64_t> granule = LastGranuleIn(size - tail, static_cast<size_t>(tail), serial)) return *granule;
      if (tail == size) break;
    }
    throw Fail("no Ogg page gives the stream's length (truncated file?)");
  }

  // The granule of the last page of the stream starting in the count bytes from offset.
  std::optional<uint64_t> LastGranuleIn(std::streamoff offset, size_t count, uint32_t serial) {
    const auto bytes = std::make_unique_for_overwrite<unsigned char[]>(count);
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(count));
    const auto read = static_cast<size_t>(in.gcount());
    // Backwards from the last place a whole page header fits, one 'O' at a time.
    size_t searched = read >= PageHeaderBytes ? read - PageHeaderBytes + 1 : 0;
    while (const void* found = memrchr(bytes.get(), 'O', searched)) {
      const auto* page = static_cast<const unsigned char*>(found);
      PageHeader header;
      if (ParsePageHeader(page, header) && header.serial == serial && header.granule != NoGranule) return header.granule;
      searched = static_cast<size_t>(page - bytes.get());
    }
    return std::nullopt;
  }

  ContentError Fail(const std::string& what) const { return ContentError::At(file, "", what); }

  std::istream& in;
  const std::string& file;
  AudioFormat format;
};

}  // namespace

AudioFormat OggVorbisReader::Read(std::istream& in, const std::string& displayName) {
  return OggParse(in, displayName).Run();
}

}  // namespace Engine
