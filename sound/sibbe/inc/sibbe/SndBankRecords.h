#pragma once

#include <cstdint>

// The records of a sound bank as they lie in the file: arrays of 32-bit words,
// word k at byte 4k, stored little-endian. On a big-endian host the bank
// loader converts them in place (SndConvert.h) before anything reads them.

// An event: 27 words. Word 1 is the event type; words 2 to 11 are a union
// whose layout depends on it.
struct _SND_tdstBlockEvent {
    static constexpr uint32_t kWordCount = 27;
    static constexpr uint32_t kTypeWord = 1;
    static constexpr uint32_t kUnionWord = 2;

    uint32_t a_ulWord[kWordCount];
};
static_assert(sizeof(_SND_tdstBlockEvent) == 108);

// Event types the engine names; the others are known only by number.
constexpr uint32_t EVT_SON_STOP = 2;
constexpr uint32_t EVT_SON_STOP_ALL = 3;
constexpr uint32_t EVT_SON_EFFET = 8;
constexpr uint32_t EVT_SON_CHANGE_VOLUME = 10;

// A resource: 41 words. Words 0 to 5 are common (0 the identifier, 1 the
// resource type); words 6 to 40 are a union by type.
struct _SND_tdstBlockResourceDisk {
    static constexpr uint32_t kWordCount = 41;

    uint32_t a_ulWord[kWordCount];
};
static_assert(sizeof(_SND_tdstBlockResourceDisk) == 164);

// Resource types the engine names.
constexpr uint32_t TYPE_SAMPLE = 1;
constexpr uint32_t TYPE_SWITCH = 3;
constexpr uint32_t TYPE_THEME = 5;
constexpr uint32_t TYPE_MULTITRACK = 6;
constexpr uint32_t TYPE_MULTILAYER = 7;
constexpr uint32_t TYPE_SILENCE = 8;

// Sample compressions.
constexpr uint32_t SAMPLE_PCM = 1;
constexpr uint32_t SAMPLE_ADPCM = 2;
constexpr uint32_t SAMPLE_IMAADPCM = 3;
constexpr uint32_t SAMPLE_OGG = 4;

// Words of a sample resource (type 1).
namespace SndSampleDisk {
constexpr uint32_t kId = 0;
constexpr uint32_t kType = 1;
constexpr uint32_t kDataOffset = 4;
constexpr uint32_t kStream = 9;
constexpr uint32_t kLoop = 10;
constexpr uint32_t kTool = 11;
constexpr uint32_t kDecodedLength = 12;
constexpr uint32_t kDataSize = 13;
constexpr uint32_t kLoopLengthExtension = 14;
constexpr uint32_t kLoopSizeExtension = 15;
constexpr uint32_t kFrequency = 17;
constexpr uint32_t kBitsPerSample = 18;
constexpr uint32_t kNbChannels = 19;
constexpr uint32_t kZip = 20;
// The streamed sample's file name: 72 bytes from byte 84, left unconverted.
constexpr uint32_t kFileNameByte = 84;
constexpr uint32_t kFileNameSize = 72;
} // namespace SndSampleDisk
