#pragma once

#include "toolarch/decoders/SndByteSource.h"

#include <sibbe/SndSystem.h>

#include <memory>

// A streamed sample's bytes: a part of its file read through the system
// layer's asynchronous streams, from the data offset on. Reads wait for the
// streaming worker, so they never run in the mix.
class SndStreamSource final : public SndByteSource {
public:
    // Opens the file (SndStreamedFile) and starts reading ulSize bytes from
    // ulOffset: null, and why, when the name is refused or the file missing.
    static std::unique_ptr<SndStreamSource> Open(const char* szFileName, uint32_t ulOffset, uint32_t ulSize,
                                                 const char** pszWhy);

    ~SndStreamSource() override;

    uint32_t Read(void* pvBuffer, uint32_t ulSize) override;
    bool Rewind() override;

private:
    SndStreamSource(SND_tdhSndStreamHandle hStream, uint32_t ulOffset, uint32_t ulSize);

    SND_tdhSndStreamHandle m_hStream;
    uint32_t m_ulOffset;
    uint32_t m_ulSize;
    bool m_bEnded = false;
};
