#pragma once

#include <sibbe/Tool.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>

// A child tool that writes known frames and answers a chosen result: frame i
// of its n-th call holds left = n * 1000 + i and right = -(n * 1000 + i).
class TestTool : public CTool {
public:
    static constexpr SndFormat kFormat{SND_C_FORMAT_PCM, 16, 2, 44100};

    explicit TestTool(int32_t lResult = C_TOOL_OK, uint32_t ulProduced = 0xFFFFFFFFu)
        : m_lResult(lResult), m_ulProduced(ulProduced)
    {
    }

    static int16_t Left(uint32_t ulCall, uint32_t ulFrame) { return static_cast<int16_t>(ulCall * 1000 + ulFrame); }
    static int16_t Right(uint32_t ulCall, uint32_t ulFrame) { return static_cast<int16_t>(-Left(ulCall, ulFrame)); }

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*) override
    {
        const uint32_t ulCall = m_ulCalls.fetch_add(1);
        if (m_OnProcess)
            m_OnProcess(ulCall);
        // Writes what it says it produced, never past the request.
        const uint32_t ulProduced = m_ulProduced == 0xFFFFFFFFu ? stRequest.ulNbFrames : m_ulProduced;
        const uint32_t ulWritten = ulProduced < stRequest.ulNbFrames ? ulProduced : stRequest.ulNbFrames;
        auto* pBuffer = static_cast<int16_t*>(stRequest.pvBuffer);
        for (uint32_t ulFrame = 0; ulFrame < ulWritten; ++ulFrame) {
            pBuffer[2 * ulFrame] = Left(ulCall, ulFrame);
            pBuffer[2 * ulFrame + 1] = Right(ulCall, ulFrame);
        }
        *pulNbFramesProduced = ulProduced;
        return m_lResult;
    }

    void GetOutputFormat(SndFormat* pFormat) const override { *pFormat = m_stFormat; }

    uint32_t GetCalls() const { return m_ulCalls.load(); }

    SndFormat m_stFormat = kFormat;
    std::function<void(uint32_t)> m_OnProcess;

private:
    int32_t m_lResult;
    uint32_t m_ulProduced;
    std::atomic<uint32_t> m_ulCalls{0};
};
