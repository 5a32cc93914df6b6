#include "toolarch/managers/SndVoiceReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

SndVoiceReader::SndVoiceReader(std::unique_ptr<SndFrameTool> pTool, bool bLoop)
    : m_pTool(std::move(pTool)), m_bLoop(bLoop), m_ulNbChannels(m_pTool->GetNbChannels())
{
    m_pInPlace = m_pTool->GetFramesInPlace(m_ullInPlaceFrames);
}

uint64_t SndVoiceReader::GetPassLength() const
{
    return m_ullPassLength ? m_ullPassLength : m_pTool->GetPassLength();
}

bool SndVoiceReader::Advance(uint64_t ullFrame)
{
    if (m_pInPlace)
        return AdvanceInPlace(ullFrame);
    for (;;) {
        if (m_bFailed)
            return false;
        const uint64_t ullWindowEnd = m_ullFirst + m_ulCount;
        if (m_bEnded && ullFrame >= m_ullEnd)
            return false;
        if (ullFrame >= m_ullFirst && (ullFrame + 1 < ullWindowEnd || (m_bEnded && ullFrame < ullWindowEnd)))
            return true;
        if (ullFrame >= ullWindowEnd) {
            // Nothing of the window is needed any more.
            m_ullFirst = ullWindowEnd;
            m_ulCount = 0;
            SkipFrames(ullFrame - ullWindowEnd);
        } else {
            // Keep the frames from this one on (frames are only ever read
            // forwards: the voice's position never goes back).
            const auto ulKeep = static_cast<uint32_t>(ullWindowEnd - ullFrame);
            std::memmove(m_awFrames, m_awFrames + (ullFrame - m_ullFirst) * m_ulNbChannels,
                         static_cast<size_t>(ulKeep) * m_ulNbChannels * sizeof(int16_t));
            m_ullFirst = ullFrame;
            m_ulCount = ulKeep;
        }
        const uint64_t ullBefore = m_ullFirst + m_ulCount;
        if (!m_bEnded)
            Pull();
        // A tool that neither writes nor ends cannot feed the voice.
        if (!m_bEnded && !m_bFailed && m_ullFirst + m_ulCount == ullBefore)
            m_bFailed = true;
    }
}

bool SndVoiceReader::AdvanceInPlace(uint64_t ullFrame)
{
    // The state a pulled window would have: a voice that does not loop has
    // its end in view from the start, a looping one knows its pass.
    const uint64_t ullPass = m_ullInPlaceFrames;
    if (!m_bLoop || ullPass == 0) {
        m_bEnded = true;
        m_ullEnd = ullPass;
        if (ullFrame >= ullPass)
            return false;
        m_pFrames = m_pInPlace;
        m_ullFirst = 0;
        m_ulCount = static_cast<uint32_t>(ullPass);
        return true;
    }
    m_ullPassLength = ullPass;
    const uint64_t ullInPass = ullFrame % ullPass;
    m_ullPassStart = ullFrame - ullInPass;
    if (ullInPass + 1 < ullPass) {
        m_pFrames = m_pInPlace;
        m_ullFirst = m_ullPassStart;
        m_ulCount = static_cast<uint32_t>(ullPass);
        return true;
    }
    // The seam: the pass's last frame, then the first again.
    const size_t ulFrameSize = m_ulNbChannels * sizeof(int16_t);
    std::memcpy(m_awFrames, m_pInPlace + (ullPass - 1) * m_ulNbChannels, ulFrameSize);
    std::memcpy(m_awFrames + m_ulNbChannels, m_pInPlace, ulFrameSize);
    m_pFrames = m_awFrames;
    m_ullFirst = ullFrame;
    m_ulCount = 2;
    return true;
}

void SndVoiceReader::Pull()
{
    while (m_ulCount < kWindowFrames && !m_bEnded && !m_bFailed) {
        const uint32_t ulWanted = kWindowFrames - m_ulCount;
        uint32_t ulProduced = 0;
        const int32_t lResult = m_pTool->Process(
            SndToolRequest{ulWanted, m_awFrames + static_cast<size_t>(m_ulCount) * m_ulNbChannels}, &ulProduced,
            nullptr);
        m_ulCount += std::min(ulProduced, ulWanted);
        switch (lResult) {
        case C_TOOL_OK:
        case C_IMMINENT_END_OF_STREAM:
            if (ulProduced == 0)
                return;
            break;
        case C_END_OF_STREAM:
            EndPass();
            break;
        default:
            m_bFailed = true;
            break;
        }
    }
}

void SndVoiceReader::EndPass()
{
    const uint64_t ullPulled = m_ullFirst + m_ulCount;
    // A pass without a frame would loop for ever.
    if (!m_bLoop || ullPulled == m_ullPassStart) {
        m_bEnded = true;
        m_ullEnd = ullPulled;
        return;
    }
    if (m_ullPassLength == 0)
        m_ullPassLength = ullPulled - m_ullPassStart;
    m_ullPassStart = ullPulled;
    if (!m_pTool->Rewind())
        m_bFailed = true;
}

void SndVoiceReader::SkipFrames(uint64_t ullFrames)
{
    while (ullFrames > 0 && !m_bEnded && !m_bFailed) {
        // Whole passes of a loop need no decoding.
        if (m_bLoop && m_ullPassLength && ullFrames >= m_ullPassLength) {
            const uint64_t ullPasses = ullFrames - ullFrames % m_ullPassLength;
            m_ullFirst += ullPasses;
            m_ullPassStart += ullPasses;
            ullFrames -= ullPasses;
            continue;
        }
        const auto ulPart = static_cast<uint32_t>(std::min<uint64_t>(ullFrames, std::numeric_limits<uint32_t>::max()));
        const uint32_t ulSkipped = std::min(m_pTool->Skip(ulPart), ulPart);
        m_ullFirst += ulSkipped;
        ullFrames -= ulSkipped;
        if (m_pTool->HasFailed())
            m_bFailed = true;
        else if (ulSkipped < ulPart)
            EndPass();
    }
}
