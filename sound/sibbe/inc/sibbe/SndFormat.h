#pragma once

#include <cstdint>

// An audio format as the engine passes it: four 32-bit words in this order.
struct SndFormat {
    uint32_t ulType;          // 1 is PCM
    uint32_t ulBitsPerSample;
    uint32_t ulNbChannels;
    uint32_t ulSampleRate;    // Hz

    friend bool operator==(const SndFormat&, const SndFormat&) = default;
};

constexpr uint32_t SND_C_FORMAT_PCM = 1;

// The engine's audio modes (the low 8 bits of a mode value count).
enum _SND_tdeAudioMode : uint8_t {
    SND_C_AUDIO_MODE_MONO = 0,
    SND_C_AUDIO_MODE_STEREO = 1,
};
