#pragma once

#include <cstdint>

// The sound data files, little-endian, each header carrying the engine
// version 18.6 as two 16-bit values.
//
// Project "<project>.prj":
//   "SNDP", u16 18, u16 6, u32 bank-set count, u32 bank count, u32 event
//   count, u32 name count; then the bank sets, the banks, the event map and
//   the names, each a table of fixed-size records:
//   - bank set {name[64], first bank u32, bank count u32}: the banks
//     first .. first + count - 1;
//   - bank {file name[72]}, searched like the project;
//   - event {editor id u32, bank u16, index u16, length f32}: the event is the
//     index-th of that bank's events; its length in seconds, -1 when open;
//   - name {editor id u32, name[65]}.
// Every name ends with a zero inside its field.
//
// Bank ".bnk": words 0 "SNDB", 1 event count, 2 resource count, 3 version
// (u16 18, u16 6), 4 data size; then the 108-byte events, the 164-byte
// resources (SndBankRecords.h), then the data that sample offsets count from.
namespace SndDataFormat {

constexpr char kProjectTag[4] = {'S', 'N', 'D', 'P'};
constexpr char kBankTag[4] = {'S', 'N', 'D', 'B'};
constexpr uint16_t kVersionMajor = 18;
constexpr uint16_t kVersionMinor = 6;

constexpr const char* kProjectExtension = ".prj";

constexpr uint32_t kProjectHeaderSize = 24;
constexpr uint32_t kBankSetNameSize = 64;
constexpr uint32_t kBankSetSize = kBankSetNameSize + 8;
constexpr uint32_t kBankFileNameSize = 72;
constexpr uint32_t kBankFileSize = kBankFileNameSize;
constexpr uint32_t kEventMapSize = 12;
constexpr uint32_t kEventNameSize = 65;
constexpr uint32_t kNameSize = 4 + kEventNameSize;

constexpr uint32_t kBankHeaderWords = 5;
constexpr uint32_t kBankHeaderSize = kBankHeaderWords * 4;
constexpr uint32_t kEventSize = 108;
constexpr uint32_t kResourceSize = 164;

// A silence resource (type 8): word 6 is its length in frames at this rate.
constexpr uint32_t kSilenceLengthWord = 6;
constexpr uint32_t kSilenceRate = 44100;

// Words of a sample resource beyond SndSampleDisk's: the IMA-ADPCM block size.
constexpr uint32_t kImaBlockSizeWord = 16;

// An open length in the event map.
constexpr float kOpenLength = -1.0f;

// An entry of the event map, as its record holds it.
struct EventMapEntry {
    uint32_t ulEditorId;
    uint16_t uwBank;
    uint16_t uwIndex;
    float fLength;
};

} // namespace SndDataFormat
