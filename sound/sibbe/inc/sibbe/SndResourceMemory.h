#pragma once

#include <cstdint>

// A resource as the engine keeps it in memory, filled from its bank record by
// the renderer (RMAC::ConvertRes). Fields in the engine's order; the comments
// name the bank record's words they come from.
struct _SND_tdstBlockResourceMem {
    static constexpr uint32_t kFileNameSize = 72;

    uint32_t Id;               // word 0
    uint32_t eType;            // word 1; 0 once released
    uint32_t ulDiskWord5;      // word 5
    uint32_t ulReserved;       // not filled from the bank
    uint32_t a_ulDiskWord6[3]; // words 6 to 8
    uint32_t bLoop;            // word 10
    uint32_t bTool;            // word 11; always 1 once converted
    uint32_t ulDataSize;       // word 13, bytes
    uint32_t ulDecodedLength;  // word 12
    uint32_t ulFrequency;      // word 17, Hz
    uint32_t ulBitsPerSample;  // word 18
    uint32_t ulNbChannels;     // word 19
    uint32_t bStream;          // word 9
    // A sample held in memory: its data inside the bank's data; none when
    // streamed.
    const uint8_t* pData;
    // A streamed sample: its file name, always terminated; empty otherwise.
    char szFileName[kFileNameSize];
    uint32_t ulDataOffset;     // word 4, streamed samples
    uint32_t ulDiskWord16;     // word 16
    uint32_t ulLoopedDataSize; // word 13, plus word 15 when looped
    uint32_t ulLoopedLength;   // word 12, plus word 14 when looped
    uint32_t eZip;             // word 20, compression
};
