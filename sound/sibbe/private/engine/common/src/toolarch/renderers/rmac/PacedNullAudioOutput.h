#pragma once

#include "toolarch/renderers/rmac/AudioOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// An output without a device that keeps real time: a thread of its own calls
// the callback on a scratch buffer once per buffer's worth of frames, so
// everything that follows mixed frames (positions, ends of sounds) advances
// as it would audibly. Its callbacks end when the callback answers 1 or the
// stream stops. It counts the underruns a device would have had: callbacks
// that took longer than the buffer they fill lasts.
class SndPacedNullAudioOutput final : public SndAudioOutput {
public:
    static constexpr int32_t kErrorNotOpen = -1;
    static constexpr int32_t kErrorNoThread = -2;

    SndPacedNullAudioOutput() = default;
    ~SndPacedNullAudioOutput() override;

    int32_t Initialize() override { return 0; }
    int32_t Terminate() override { return 0; }
    int32_t OpenStream(uint32_t ulNbChannels, double dSampleRate, uint32_t ulFramesPerBuffer, Callback pfnCallback,
                       void* pvUserData) override;
    int32_t StartStream() override;
    int32_t StopStream() override;
    int32_t CloseStream() override;
    const char* GetErrorText(int32_t lError) const override;

    uint32_t GetNbUnderruns() const { return m_ulNbUnderruns.load(std::memory_order_relaxed); }

private:
    void Run();

    Callback m_pfnCallback = nullptr;
    void* m_pvUserData = nullptr;
    uint32_t m_ulFramesPerBuffer = 0;
    double m_dSampleRate = 0.0;
    std::vector<int16_t> m_aScratch;
    std::atomic<uint32_t> m_ulNbUnderruns{0};

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bStopRequested = false;
    std::thread m_Thread;
};
