#pragma once

#include "system/SndAllocator.h"

#include <sibbe/SndInterface.h>
#include <sibbe/SndReal.h>

#include <cstdint>

// A voice that plays the sample buffers the game queues, resampled linearly
// to the output rate. Changed by the game's thread under the tool region,
// mixed by the mixing thread under it.
class SndClientBuffer {
public:
    // The queue's entries as the played callback reports them.
    struct Played {
        SND_tdpfnClientBufferPlayed pfnPlayed;
        int32_t lHandle;
        _SND_tdstClientBufferQueueBuffer stBuffer;
        uintptr_t ulUserData;
    };
    // Takes each played buffer as the mix finishes it.
    using PlayedSink = void (*)(const Played& stPlayed);

    // Whether the format can be played: type 1, 8 or 16 bits, 1 or 2
    // channels, 8000 to 96000 Hz.
    static bool IsFormatValid(const _SND_tdstClientBufferFormat* pFormat);
    // 100 ms of the format, in bytes.
    static uint32_t GetBufferingSize(const _SND_tdstClientBufferFormat& stFormat);

    SndClientBuffer(int32_t lHandle, const _SND_tdstClientBufferFormat& stFormat,
                    const _SND_tdstClientBufferCallback* pCallback, const _SND_tdstClientBufferParam* pParam);

    int32_t GetHandle() const { return m_lHandle; }
    void SetParam(const _SND_tdstClientBufferParam* pParam);
    void SetPaused(bool bPaused) { m_bPaused = bPaused; }
    // False when the record is unusable.
    bool Queue(const _SND_tdstClientBufferQueueBuffer& stBuffer, uintptr_t ulUserData);
    // Drops every queued buffer without reporting it.
    void Flush();

    void Mix(float* pfOut, uint32_t ulNbFrames, PlayedSink pfnSink);

    SndReal GetFactor() const { return m_rFactor; }
    SndReal GetVolume() const { return m_rVolume; }

private:
    struct Entry {
        _SND_tdstClientBufferQueueBuffer stBuffer;
        uintptr_t ulUserData;
        uint32_t ulNbFrames;
    };

    bool ReadFrame(size_t ulEntry, uint32_t ulFrame, float& fLeft, float& fRight) const;
    void ReleasePlayed(PlayedSink pfnSink);

    int32_t m_lHandle;
    _SND_tdstClientBufferFormat m_stFormat;
    uint32_t m_ulBytesPerFrame;
    SND_tdpfnClientBufferPlayed m_pfnPlayed = nullptr;
    SndReal m_rFactor = SND_C_REAL_ONE;
    SndReal m_rVolume = 0;
    float m_fLeft = 1.0f;
    float m_fRight = 1.0f;
    double m_dStep = 1.0;
    bool m_bPaused = false;
    SndDeque<Entry> m_aQueue;
    double m_dPosition = 0.0; // frames into the front buffer
};
