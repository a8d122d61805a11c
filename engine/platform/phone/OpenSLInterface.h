/*
 * Declares by hand the types, function tables and constants needed to call OpenSL ES without its
 * headers. slCreateEngine yields an object; realizing it and asking for its engine interface gives
 * the table that creates output mixes and players, which are objects used in the same way. Field
 * order, widths and values must match the platform's, because the compiler cannot check them
 * against the library.
 */
#pragma once

// The part of the OpenSL ES 1.0.1 binary interface the effect pool uses. The library is opened at run
// time, so nothing here is linked: functions and interface identifiers are looked up by their exported
// names. Layouts and values follow the platform's ABI; slots of interfaces the pool never calls are
// kept as placeholders so that the used slots sit at their ABI offsets.

#include <cstdint>

extern "C" {

typedef uint8_t SLuint8;
typedef int16_t SLint16;
typedef uint16_t SLuint16;
typedef int32_t SLint32;
typedef uint32_t SLuint32;
typedef SLuint32 SLboolean;
typedef SLuint32 SLresult;
// Hundredths of a decibel, so 16 bits cover -327.68 to 327.67 dB.
typedef SLint16 SLmillibel;

// A 16-byte identifier (4 + 2 + 2 + 2 + 6). The code passes around pointers exported by the
// library and does not fill one in itself.
struct SLInterfaceID_ {
    SLuint32 time_low;
    SLuint16 time_mid;
    SLuint16 time_hi_and_version;
    SLuint16 clock_seq;
    SLuint8 node[6];
};
typedef const struct SLInterfaceID_* SLInterfaceID;

// An interface is a pointer to a pointer to its table of functions.
struct SLObjectItf_;
struct SLEngineItf_;
struct SLPlayItf_;
struct SLVolumeItf_;
struct SLBufferQueueItf_;
// The double pointer gives calls the form (*object)->Realize(object, ...): one dereference reaches
// the table, and the handle itself is passed as self.
typedef const struct SLObjectItf_* const* SLObjectItf;
typedef const struct SLEngineItf_* const* SLEngineItf;
typedef const struct SLPlayItf_* const* SLPlayItf;
typedef const struct SLVolumeItf_* const* SLVolumeItf;
typedef const struct SLBufferQueueItf_* const* SLBufferQueueItf;

// Stands in for slots that are not called. It has the size of any function pointer, so it keeps
// the place without a real signature.
typedef void (*SLUnusedFunction)(void);
typedef void (*slBufferQueueCallback)(SLBufferQueueItf caller, void* context);

// The slot's position is what counts: Destroy is the seventh, at byte 48 with 8-byte pointers.
// Removing an unused slot above it would make the call land in another function.
struct SLObjectItf_ {
    SLresult (*Realize)(SLObjectItf self, SLboolean async);
    SLUnusedFunction Resume;
    SLUnusedFunction GetState;
    // Writes the interface handle through interfaceOut, so the caller passes the address of a
    // variable of the matching handle type.
    SLresult (*GetInterface)(SLObjectItf self, const SLInterfaceID iid, void* interfaceOut);
    SLUnusedFunction RegisterCallback;
    SLUnusedFunction AbortAsyncOperation;
    void (*Destroy)(SLObjectItf self);
    SLUnusedFunction SetPriority;
    SLUnusedFunction GetPriority;
    SLUnusedFunction SetLossOfControlInterfaces;
};

// Both pointers are untyped; the library tells the structures behind them apart by the type number
// in their first field.
struct SLDataSource {
    void* pLocator;
    void* pFormat;
};

struct SLDataSink {
    void* pLocator;
    void* pFormat;
};

// CreateAudioPlayer has to stay the third slot and CreateOutputMix the eighth.
struct SLEngineItf_ {
    SLUnusedFunction CreateLEDDevice;
    SLUnusedFunction CreateVibraDevice;
    // interfaceIds and interfaceRequired are parallel arrays of interfaceCount entries. Creation
    // fails if an interface marked as required is not available.
    SLresult (*CreateAudioPlayer)(SLEngineItf self, SLObjectItf* player, SLDataSource* source,
                                  SLDataSink* sink, SLuint32 interfaceCount,
                                  const SLInterfaceID* interfaceIds, const SLboolean* interfaceRequired);
    SLUnusedFunction CreateAudioRecorder;
    SLUnusedFunction CreateMidiPlayer;
    SLUnusedFunction CreateListener;
    SLUnusedFunction Create3DGroup;
    SLresult (*CreateOutputMix)(SLEngineItf self, SLObjectItf* mix, SLuint32 interfaceCount,
                                const SLInterfaceID* interfaceIds, const SLboolean* interfaceRequired);
    SLUnusedFunction CreateMetadataExtractor;
    SLUnusedFunction CreateExtensionObject;
    SLUnusedFunction QueryNumSupportedInterfaces;
    SLUnusedFunction QuerySupportedInterfaces;
    SLUnusedFunction QueryNumSupportedExtensions;
    SLUnusedFunction QuerySupportedExtension;
    SLUnusedFunction IsExtensionSupported;
};

struct SLPlayItf_ {
    SLresult (*SetPlayState)(SLPlayItf self, SLuint32 state);
    SLresult (*GetPlayState)(SLPlayItf self, SLuint32* state);
    SLUnusedFunction GetDuration;
    SLUnusedFunction GetPosition;
    SLUnusedFunction RegisterCallback;
    SLUnusedFunction SetCallbackEventsMask;
    SLUnusedFunction GetCallbackEventsMask;
    SLUnusedFunction SetMarkerPosition;
    SLUnusedFunction ClearMarkerPosition;
    SLUnusedFunction GetMarkerPosition;
    SLUnusedFunction SetPositionUpdatePeriod;
    SLUnusedFunction GetPositionUpdatePeriod;
};

struct SLVolumeItf_ {
    SLresult (*SetVolumeLevel)(SLVolumeItf self, SLmillibel level);
    SLresult (*GetVolumeLevel)(SLVolumeItf self, SLmillibel* level);
    SLUnusedFunction GetMaxVolumeLevel;
    SLUnusedFunction SetMute;
    SLUnusedFunction GetMute;
    SLUnusedFunction EnableStereoPosition;
    SLUnusedFunction IsEnabledStereoPosition;
    SLUnusedFunction SetStereoPosition;
    SLUnusedFunction GetStereoPosition;
};

// Also serves for the Android simple buffer queue, whose table has these same four slots.
struct SLBufferQueueItf_ {
    SLresult (*Enqueue)(SLBufferQueueItf self, const void* buffer, SLuint32 size);
    SLresult (*Clear)(SLBufferQueueItf self);
    SLUnusedFunction GetState;
    // The callback runs on a platform thread each time a buffer completes, with context handed
    // back unchanged.
    SLresult (*RegisterCallback)(SLBufferQueueItf self, slBufferQueueCallback callback, void* context);
};

struct SLEngineOption {
    SLuint32 feature;
    SLuint32 data;
};

struct SLDataLocator_AndroidSimpleBufferQueue {
    SLuint32 locatorType;
    SLuint32 numBuffers;
};

// With 8-byte pointers, four bytes of padding follow locatorType; natural alignment adds them as
// the ABI expects.
struct SLDataLocator_OutputMix {
    SLuint32 locatorType;
    SLObjectItf outputMix;
};

// Seven 32-bit fields without padding, 28 bytes in all.
struct SLDataFormat_PCM {
    SLuint32 formatType;
    SLuint32 numChannels;
    // In thousandths of a hertz despite the name.
    SLuint32 samplesPerSec;
    SLuint32 bitsPerSample;
    // The bits a sample occupies in memory; equal to bitsPerSample for packed 16-bit PCM.
    SLuint32 containerSize;
    SLuint32 channelMask;
    SLuint32 endianness;
};

// The type to cast the looked-up slCreateEngine to. It is the one plain function needed; the rest
// is reached through the tables.
typedef SLresult (*slCreateEngineFunction)(SLObjectItf* engine, SLuint32 optionCount,
                                           const SLEngineOption* options, SLuint32 interfaceCount,
                                           const SLInterfaceID* interfaceIds,
                                           const SLboolean* interfaceRequired);

}  // extern "C"

inline constexpr SLboolean SL_BOOLEAN_FALSE = 0;
inline constexpr SLboolean SL_BOOLEAN_TRUE = 1;

// Success is zero, so results are compared with this constant and not tested as booleans.
inline constexpr SLresult SL_RESULT_SUCCESS = 0;
inline constexpr SLresult SL_RESULT_PRECONDITIONS_VIOLATED = 1;
inline constexpr SLresult SL_RESULT_PARAMETER_INVALID = 2;
inline constexpr SLresult SL_RESULT_BUFFER_INSUFFICIENT = 7;
inline constexpr SLresult SL_RESULT_FEATURE_UNSUPPORTED = 12;

inline constexpr SLuint32 SL_PLAYSTATE_STOPPED = 1;
inline constexpr SLuint32 SL_PLAYSTATE_PAUSED = 2;
inline constexpr SLuint32 SL_PLAYSTATE_PLAYING = 3;

inline constexpr SLuint32 SL_DATALOCATOR_OUTPUTMIX = 0x00000004;
inline constexpr SLuint32 SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE = 0x800007BD;
inline constexpr SLuint32 SL_DATAFORMAT_PCM = 0x00000002;
inline constexpr SLuint32 SL_SAMPLINGRATE_44_1 = 44100000;
inline constexpr SLuint32 SL_PCMSAMPLEFORMAT_FIXED_16 = 0x0010;
// Speaker values are bits to be combined: left and right together give 3 for stereo, while mono
// uses the centre alone.
inline constexpr SLuint32 SL_SPEAKER_FRONT_LEFT = 0x00000001;
inline constexpr SLuint32 SL_SPEAKER_FRONT_RIGHT = 0x00000002;
inline constexpr SLuint32 SL_SPEAKER_FRONT_CENTER = 0x00000004;
inline constexpr SLuint32 SL_BYTEORDER_LITTLEENDIAN = 0x00000002;
