#pragma once

#include <sibbe/SndFormat.h>

#include <cstdint>

class CAudioRenderer;

// Result codes of a tool's processing.
constexpr int32_t C_TOOL_FAILED = -1;
constexpr int32_t C_TOOL_OK = 0;                // every frame written
constexpr int32_t C_TOOL_PAUSED = 1;            // nothing written
constexpr int32_t C_END_OF_STREAM = 4;          // the frames produced are written, the rest not
constexpr int32_t C_IMMINENT_END_OF_STREAM = 5; // every frame written, the end is near

// What a tool is asked to write: frame count frames into the buffer, in the
// tool's output format.
struct SndToolRequest {
    uint32_t ulNbFrames;
    void* pvBuffer;
};

// A node of the engine's processing graph: its parent pulls frames from it.
class CTool {
public:
    CTool() = default;
    virtual ~CTool() = default;
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    // Writes up to the request's frames, tells how many it produced and
    // answers one of the result codes above.
    virtual int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) = 0;
    virtual void GetOutputFormat(SndFormat* pFormat) const = 0;
};
