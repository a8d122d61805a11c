#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// 16-bit little-endian PCM, interleaved.
struct PcmSound {
    int channels = 0;
    long sampleRate = 0;
    std::vector<char> bytes;
};

// An Ogg Vorbis stream in memory, decoded with libvorbisfile as it is read.
class OggDecoder {
  public:
    // None, with the reason, when the bytes are no playable Ogg Vorbis stream.
    static std::unique_ptr<OggDecoder> open(std::vector<unsigned char> bytes, std::string& error);
    // The whole stream at once; false, with the reason, when it cannot be decoded to its end.
    static bool decodeAll(std::vector<unsigned char> bytes, PcmSound& out, std::string& error);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int channels() const { return m_channels; }
    long sampleRate() const { return m_sampleRate; }
    // Fills up to size bytes; 0 at the end of the stream, negative where the stream is damaged.
    long read(char* out, long size);
    bool rewind();

    // The bytes and libvorbisfile's view of them; the read callbacks need it by name.
    struct State;

  private:
    explicit OggDecoder(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
    int m_channels = 0;
    long m_sampleRate = 0;
};

}  // namespace engine
