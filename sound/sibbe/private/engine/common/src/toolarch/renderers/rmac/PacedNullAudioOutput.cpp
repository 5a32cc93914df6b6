/*
 * Runs the callback on a thread paced by the steady clock, discarding what it writes to the
 * scratch buffer. OpenStream stores what Run reads, so it comes before StartStream; StopStream
 * wakes and joins the thread.
 */
#include "toolarch/renderers/rmac/PacedNullAudioOutput.h"

#include <chrono>
#include <system_error>

// Destroying a std::thread that is still joinable would terminate the program.
SndPacedNullAudioOutput::~SndPacedNullAudioOutput() { StopStream(); }

int32_t SndPacedNullAudioOutput::OpenStream(uint32_t ulNbChannels, double dSampleRate, uint32_t ulFramesPerBuffer,
                                            Callback pfnCallback, void* pvUserData)
{
    // The negated comparison also refuses a NaN rate.
    if (!pfnCallback || ulFramesPerBuffer == 0 || ulNbChannels == 0 || !(dSampleRate > 0.0))
        return kErrorNotOpen;
    m_pfnCallback = pfnCallback;
    m_pvUserData = pvUserData;
    m_ulFramesPerBuffer = ulFramesPerBuffer;
    m_dSampleRate = dSampleRate;
    m_aScratch.assign(static_cast<size_t>(ulFramesPerBuffer) * ulNbChannels, 0);
    return 0;
}

int32_t SndPacedNullAudioOutput::StartStream()
{
    if (!m_pfnCallback)
        return kErrorNotOpen;
    // A thread whose callback ended the stream stays joinable, so a new one starts only after
    // StopStream.
    if (m_Thread.joinable())
        return 0;
    // StopStream leaves this true; without the reset, a restarted thread would end after one
    // callback.
    m_bStopRequested = false;
    try {
        m_Thread = std::thread(&SndPacedNullAudioOutput::Run, this);
    } catch (const std::system_error&) {
        return kErrorNoThread;
    }
    return 0;
}

int32_t SndPacedNullAudioOutput::StopStream()
{
    {
        // Without the lock, the flag could change between Run's test of it and its wait, losing
        // the wake-up and delaying the join until the deadline.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStopRequested = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    return 0;
}

int32_t SndPacedNullAudioOutput::CloseStream()
{
    // Run uses the callback and the scratch buffer, so it must have ended before they are cleared.
    StopStream();
    m_pfnCallback = nullptr;
    m_aScratch.clear();
    return 0;
}

const char* SndPacedNullAudioOutput::GetErrorText(int32_t lError) const
{
    switch (lError) {
    case 0:
        return "Success";
    case kErrorNotOpen:
        return "Stream not open";
    case kErrorNoThread:
        return "Cannot start the output thread";
    default:
        return "Unknown error";
    }
}

void SndPacedNullAudioOutput::Run()
{
    using Clock = std::chrono::steady_clock;
    // For example, 480 frames at 48000 Hz last 0.01 s: the first callback comes at once, and the
    // wait after the third ends 0.03 s from the start.
    const double dBufferSeconds = m_ulFramesPerBuffer / m_dSampleRate;
    const auto bufferDuration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dBufferSeconds));
    const Clock::time_point start = Clock::now();
    for (uint64_t ulBuffer = 1;; ++ulBuffer) {
        // Stays 1 when the callback throws, which ends the loop below.
        int32_t lResult = 1;
        const Clock::time_point called = Clock::now();
        try {
            lResult = m_pfnCallback(nullptr, m_aScratch.data(), m_ulFramesPerBuffer,
                                    static_cast<double>((ulBuffer - 1) * m_ulFramesPerBuffer), m_pvUserData);
        } catch (...) {
            // A failing callback ends the stream, as it would on a device.
        }
        // A device plays the previous buffer meanwhile: a callback slower than
        // that leaves it without samples.
        if (Clock::now() - called > bufferDuration)
            m_ulNbUnderruns.fetch_add(1, std::memory_order_relaxed);
        if (lResult != 0)
            return;
        // Deadlines count from the start, so waking late never adds up to drift.
        const auto deadline =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dBufferSeconds * ulBuffer));
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Wake.wait_until(lock, deadline, [this] { return m_bStopRequested; }))
            return;
    }
}
