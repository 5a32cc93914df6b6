#pragma once

#include "system/SndAllocator.h"

#include <sibbe/Tool.h>

#include <cstdint>

// A tool that writes a sample's frames as signed 16-bit PCM in host order,
// with the sample's channels (1 or 2, interleaved) and rate: the decoders of
// the sample compressions, and the ring a streamed sample is decoded into.
// Voices pull from it; it never throws. A tool that fails answers
// C_TOOL_FAILED from then on and says why.
class SndFrameTool : public CTool {
public:
    SND_M_ALLOCATION_OPERATORS

    SndFrameTool(uint32_t ulNbChannels, uint32_t ulRate) : m_ulNbChannels(ulNbChannels), m_ulRate(ulRate) {}

    void GetOutputFormat(SndFormat* pFormat) const override;
    uint32_t GetNbChannels() const { return m_ulNbChannels; }
    uint32_t GetRate() const { return m_ulRate; }

    // Goes back to the first frame; false (and failed) when it cannot.
    virtual bool Rewind() = 0;
    // Passes over up to ulFrames frames and answers how many: fewer at the
    // end or on a failure. By default the frames are decoded and dropped.
    virtual uint32_t Skip(uint32_t ulFrames);
    // The frames of one pass, when the tool loops by itself and has seen its
    // end once; 0 otherwise.
    virtual uint64_t GetPassLength() const { return 0; }
    // The frames of one whole pass when they lie in memory as the tool would
    // write them (plain 16-bit data, aligned): the reader then takes them in
    // place instead of through Process. Null for every other tool.
    virtual const int16_t* GetFramesInPlace(uint64_t& rullFrames) const
    {
        rullFrames = 0;
        return nullptr;
    }

    virtual bool HasFailed() const { return m_szFailure != nullptr; }
    // Why the tool failed, or null.
    virtual const char* GetFailure() const { return m_szFailure; }

protected:
    // Marks the tool failed (the first reason stays) and answers C_TOOL_FAILED.
    int32_t Fail(const char* szWhy);

private:
    uint32_t m_ulNbChannels;
    uint32_t m_ulRate;
    const char* m_szFailure = nullptr;
};
