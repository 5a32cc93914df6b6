#pragma once

#include "toolarch/decoders/SndFrameTool.h"

#include <algorithm>
#include <cstring>

// A silence resource: a length of mono frames at 44100 Hz that play nothing,
// so that a request lasts as long as the designer asked.
class SndSilenceTool final : public SndFrameTool {
public:
    static constexpr uint32_t kRate = 44100;

    explicit SndSilenceTool(uint32_t ulNbFrames) : SndFrameTool(1, kRate), m_ulNbFrames(ulNbFrames) {}

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*) override
    {
        const uint32_t ulFrames = std::min(stRequest.ulNbFrames, m_ulNbFrames - m_ulPosition);
        std::memset(stRequest.pvBuffer, 0, static_cast<size_t>(ulFrames) * sizeof(int16_t));
        m_ulPosition += ulFrames;
        *pulNbFramesProduced = ulFrames;
        return ulFrames == stRequest.ulNbFrames ? C_TOOL_OK : C_END_OF_STREAM;
    }
    bool Rewind() override
    {
        m_ulPosition = 0;
        return true;
    }
    uint32_t Skip(uint32_t ulFrames) override
    {
        const uint32_t ulSkipped = std::min(ulFrames, m_ulNbFrames - m_ulPosition);
        m_ulPosition += ulSkipped;
        return ulSkipped;
    }

private:
    uint32_t m_ulNbFrames;
    uint32_t m_ulPosition = 0;
};
