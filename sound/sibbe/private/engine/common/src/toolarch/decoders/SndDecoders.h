#pragma once

#include "toolarch/decoders/SndByteSource.h"
#include "toolarch/decoders/SndFrameTool.h"

#include <sibbe/SndResourceMemory.h>

#include <memory>

// The renderer's choice of decoder by a sample's compression.
namespace SndDecoders {

// Whether the sample's compression and layout are decoded here: PCM of 8 or
// 16 bits, IMA-ADPCM in blocks of a valid size, or Ogg Vorbis; 1 or 2
// channels; a rate. ADPCM (2) is not. Silence resources play as silence.
bool IsDecodable(const _SND_tdstBlockResourceMem& stSample);

// The decoder of the sample over its bytes: null, with the reason, when the
// sample is not decodable or its data does not open.
std::unique_ptr<SndFrameTool> Create(const _SND_tdstBlockResourceMem& stSample, std::unique_ptr<SndByteSource> pSource,
                                     const char** pszWhy);

// Reports that the sample cannot be played and why (the voice playing it
// ends, or never starts).
void ReportFailure(uint32_t ulSampleId, const char* szWhy);

} // namespace SndDecoders
