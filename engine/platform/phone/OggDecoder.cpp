/*
 * Feeds libvorbisfile from a byte vector through callbacks and hands out 16-bit PCM. open checks
 * the stream and builds the decoder, read then pulls samples in pieces, and decodeAll runs both to
 * the end. The State is the callbacks' source and keeps its heap address when its owner moves.
 */
#include "engine/platform/phone/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct OggDecoder::State {
    std::vector<unsigned char> bytes;
    std::size_t position = 0;
    OggVorbis_File file{};
    bool opened = false;

    // ov_clear is due just for a file that opened; after a failed open the library has already
    // cleaned up.
    ~State() {
        if (opened) ov_clear(&file);
    }
};

namespace {

// seekBytes keeps position within the bytes, so the subtraction cannot wrap. At the end n is 0,
// which the library takes as end of file.
size_t readBytes(void* out, size_t size, size_t count, void* source) {
    auto* state = static_cast<OggDecoder::State*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, state->bytes.size() - state->position);
    std::memcpy(out, state->bytes.data() + state->position, n);
    state->position += n;
    return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* state = static_cast<OggDecoder::State*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(state->bytes.size());
    ogg_int64_t target = whence == SEEK_SET   ? offset
                         : whence == SEEK_CUR ? state->position + offset
                                              : size + offset;
    // The end itself is a valid target: with 100 bytes, SEEK_END and -10 gives 90, and offset 0
    // gives 100.
    if (target < 0 || target > size) return -1;
    state->position = static_cast<std::size_t>(target);
    return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<OggDecoder::State*>(source)->position); }

// There is no close callback because State owns the bytes.
const ov_callbacks MEMORY_CALLBACKS = {readBytes, seekBytes, nullptr, tellBytes};

}  // namespace

OggDecoder::OggDecoder(std::unique_ptr<State> state) : m_state(std::move(state)) {
    const vorbis_info* info = ov_info(&m_state->file, -1);
    m_channels = info->channels;
    m_sampleRate = info->rate;
}

OggDecoder::~OggDecoder() = default;

std::unique_ptr<OggDecoder> OggDecoder::open(std::vector<unsigned char> bytes, std::string& error) {
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    if (ov_open_callbacks(state.get(), &state->file, nullptr, 0, MEMORY_CALLBACKS) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    state->opened = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        error = "only mono and stereo streams play";
        return nullptr;
    }
    return std::unique_ptr<OggDecoder>(new OggDecoder(std::move(state)));
}

long OggDecoder::read(char* out, long size) {
    long done = 0;
    while (done < size) {
        int section = 0;
        // One call may return far less than asked, hence the loop. The arguments 0, 2, 1 ask for
        // little-endian, two-byte, signed samples.
        const long n = ov_read(&m_state->file, out + done, static_cast<int>(size - done), 0, 2, 1, &section);
        // A hole is a gap in the data; decoding goes on after it.
        if (n == OV_HOLE) continue;
        // Samples decoded before the error are returned in place of the error code.
        if (n < 0) return done > 0 ? done : n;
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool OggDecoder::rewind() { return ov_raw_seek(&m_state->file, 0) == 0; }

bool OggDecoder::decodeAll(std::vector<unsigned char> bytes, PcmSound& out, std::string& error) {
    std::unique_ptr<OggDecoder> decoder = open(std::move(bytes), error);
    if (!decoder) return false;
    out = {decoder->channels(), decoder->sampleRate(), {}};
    char chunk[16384];
    // Chunks are appended as they come, so after a failure out can hold part of the sound.
    while (true) {
        const long n = decoder->read(chunk, sizeof chunk);
        if (n < 0) {
            error = "damaged Ogg Vorbis stream";
            return false;
        }
        if (n == 0) break;
        out.bytes.insert(out.bytes.end(), chunk, chunk + n);
    }
    if (out.bytes.empty()) {
        error = "no samples";
        return false;
    }
    return true;
}

}  // namespace engine
