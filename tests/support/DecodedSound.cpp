/*
 * Decodes a whole Ogg Vorbis file in a loop of reads until the library reports the end with 0. A
 * negative result from a read discards everything decoded so far, so callers never get part of a
 * file.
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
    // Declared before m_open, whose initialiser fills it through ov_fopen; in the other order its
    // own initialiser would wipe the opened state.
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
    // The arguments 0, 2 and 1 ask for little-endian, two-byte, signed samples; n counts bytes.
    while ((n = ov_read(ogg.get(), chunk, sizeof chunk, 0, 2, 1, &section)) > 0)
        pcm.insert(pcm.end(), chunk, chunk + n);
    if (n < 0) pcm.clear();
    return pcm;
}

std::optional<FirstChannel> decodedFirstChannel(const std::string& file) {
    VorbisFile ogg(file);
    if (!ogg.isOpen()) return std::nullopt;
    FirstChannel decoded;
    decoded.rate = static_cast<int>(ov_info(ogg.get(), -1)->rate);
    float** pcm = nullptr;
    int section = 0;
    long n;
    while ((n = ov_read_float(ogg.get(), &pcm, CHUNK, &section)) > 0)
        decoded.samples.insert(decoded.samples.end(), pcm[0], pcm[0] + n);
    if (n < 0) return std::nullopt;
    return decoded;
}
