/*
 * Feeds mono samples to libvorbis in short blocks and gathers the finished Ogg pages in a string.
 * Each call of EncodeOggVorbis builds its own Encoder: the constructor sets up the library's
 * state, then Encode writes the headers, submits and drains the audio block by block, and marks
 * the end. Encode moves the bytes out and ends the stream, so an Encoder serves one call.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace Synth {
namespace {

constexpr int StreamSerial = 0x5A4F4C54;
constexpr size_t BlockFrames = 1024;

// The encoder's state, torn down in the reverse order of its setup.
class Encoder {
 public:
  explicit Encoder(const VorbisSettings& settings) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, settings.sampleRate, settings.quality) != 0) {
      // The destructor does not run when the constructor throws, so info is cleared here.
      vorbis_info_clear(&info);
      throw std::runtime_error("libvorbis refuses the encoder settings");
    }
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, StreamSerial);
  }
  // The library's structs point to one another and own memory, so a copy would be cleared twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  ~Encoder() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  std::string Encode(std::span<const float> samples) {
    WriteHeaders();
    for (size_t at = 0; at < samples.size(); at += BlockFrames) {
      size_t frames = std::min(BlockFrames, samples.size() - at);
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
      std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), frames, buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
      Drain();
    }
    // Writing zero frames marks the end of the stream; the Drain after it brings out the remaining
    // blocks and the last page.
    vorbis_analysis_wrote(&dsp, 0);
    Drain();
    return std::move(bytes);
  }

 private:
  void WriteHeaders() {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // The audio starts on a page of its own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(page);
  }

  // A submitted block may yield no packet or several, hence the nested loops. A part-filled page
  // waits in stream for later packets.
  void Drain() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) Append(page);
      }
    }
  }

  // Copies at once, because the page only points into buffers that stream reuses.
  void Append(const ogg_page& page) {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }

  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  std::string bytes;
};

}  // namespace

std::string EncodeOggVorbis(std::span<const float> samples, const VorbisSettings& settings) {
  return Encoder(settings).Encode(samples);
}

}  // namespace Synth
