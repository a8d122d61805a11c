/*
 * Decodes a whole Ogg Vorbis file into memory, as interleaved 16-bit bytes or as floats per
 * channel. Each public function opens the file through a guard that closes it on return, then
 * reads blocks until libvorbisfile reports the end, and gives up the whole result on an error.
 */
#include "support/DecodedSound.h"

#include <vorbis/vorbisfile.h>

namespace {

constexpr int CHUNK = 4096;

// The file opened for decoding, closed on every way out.
class VorbisFile {
  public:
    explicit VorbisFile(const std::string& file) : m_open(ov_fopen(file.c_str(), &m_file) == 0) {}
    ~VorbisFile() {
        if (m_open) ov_clear(&m_file);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool isOpen() const { return m_open; }
    OggVorbis_File* get() { return &m_file; }

  private:
    // This must stay declared before m_open: members are initialised in order, and clearing it
    // after ov_fopen had filled it would lose the open stream.
    OggVorbis_File m_file{};
    bool m_open;
};

}  // namespace

std::vector<char> decodedPcm(const std::string& file) {
    VorbisFile ogg(file);
    std::vector<char> pcm;
    if (!ogg.isOpen()) return pcm;
    char chunk[CHUNK];
    int section = 0;
    long n;
    while ((n = ov_read(ogg.get(), chunk, sizeof chunk, 0, 2, 1, &section)) > 0)
        pcm.insert(pcm.end(), chunk, chunk + n);
    // A negative count is a read error, so the part decoded so far is dropped as well.
    if (n < 0) pcm.clear();
    return pcm;
}

namespace {

std::optional<std::vector<std::vector<float>>> decodeFloats(VorbisFile& ogg) {
    std::vector<std::vector<float>> channels(static_cast<std::size_t>(ov_info(ogg.get(), -1)->channels));
    float** pcm = nullptr;
    int section = 0;
    long n;
    // Here n counts samples per channel, and the buffers belong to the library, so they are copied
    // before the next read.
    while ((n = ov_read_float(ogg.get(), &pcm, CHUNK, &section)) > 0)
        for (std::size_t c = 0; c < channels.size(); ++c)
            channels[c].insert(channels[c].end(), pcm[c], pcm[c] + n);
    if (n < 0) return std::nullopt;
    return channels;
}

}  // namespace

std::optional<FirstChannel> decodedFirstChannel(const std::string& file) {
    VorbisFile ogg(file);
    if (!ogg.isOpen()) return std::nullopt;
    const auto channels = decodeFloats(ogg);
    if (!channels) return std::nullopt;
    return FirstChannel{static_cast<int>(ov_info(ogg.get(), -1)->rate), channels->front()};
}

std::optional<std::vector<std::vector<float>>> decodedChannels(const std::string& file) {
    VorbisFile ogg(file);
    if (!ogg.isOpen()) return std::nullopt;
    return decodeFloats(ogg);
}
