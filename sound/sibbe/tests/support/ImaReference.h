#pragma once

#include <cstdint>
#include <vector>

// IMA-ADPCM in WAV blocks, as the engine's decoder is checked against it:
// blocks made by FFmpeg's encoder (adpcm_ima_wav), decoded the way the IMA
// recommendation spells it out, bit by bit. Samples are interleaved 16-bit.
namespace ImaReference {

struct Encoded {
    std::vector<uint8_t> aucData; // whole blocks
    uint32_t ulBlockSize = 0;
    uint32_t ulFramesPerBlock = 0;
};

// Encodes whole blocks of the samples (frames past the last whole block are
// dropped); empty data when the codec is missing.
Encoded Encode(const std::vector<int16_t>& awSamples, uint32_t ulNbChannels, uint32_t ulRate);

// Decodes blocks of the given size (a short last block gives the groups it
// holds); empty when a block's header is damaged.
std::vector<int16_t> Decode(const std::vector<uint8_t>& aucData, uint32_t ulBlockSize, uint32_t ulNbChannels);

} // namespace ImaReference
