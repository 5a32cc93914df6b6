#pragma once

#include "toolarch/renderers/rmac/AudioOutput.h"

// The default sound device through PortAudio. The renderer was written for
// PortAudio's older interface; this adapter gives it those calls over the
// current library: the default output device, 16-bit samples, no clipping,
// the device's default low latency.
class SndPortAudioOutput final : public SndAudioOutput {
public:
    SndPortAudioOutput() = default;
    // Leaves the library alone: the renderer stops, closes and terminates.
    ~SndPortAudioOutput() override = default;

    int32_t Initialize() override;
    int32_t Terminate() override;
    int32_t OpenStream(uint32_t ulNbChannels, double dSampleRate, uint32_t ulFramesPerBuffer, Callback pfnCallback,
                       void* pvUserData) override;
    int32_t StartStream() override;
    int32_t StopStream() override;
    int32_t CloseStream() override;
    const char* GetErrorText(int32_t lError) const override;

    // What the library's callback calls: the renderer's callback and its data.
    struct CallbackTarget {
        Callback pfnCallback = nullptr;
        void* pvUserData = nullptr;
    };

private:
    void* m_pStream = nullptr; // PaStream
    CallbackTarget m_stTarget;
};
