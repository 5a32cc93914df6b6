#pragma once

#include <cstdint>

// Error display codes of the decoders and the streamed samples.
namespace SndDecoderErrors {

// A streamed sample's file: refused name, missing file, failed read.
constexpr int32_t kStreamedFile = 14;
// A sample whose data does not decode: the voice that plays it ends.
constexpr int32_t kCorruptData = 25;
// A streamed sample whose ring ran dry: it plays silence until refilled.
constexpr int32_t kStreamDry = 26;

} // namespace SndDecoderErrors
