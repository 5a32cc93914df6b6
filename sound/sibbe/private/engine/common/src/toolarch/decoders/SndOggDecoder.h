#pragma once

#include "toolarch/decoders/SndByteSource.h"
#include "toolarch/decoders/SndFrameTool.h"

// vorbisfile's ready-made callbacks read C files; the decoder brings its own.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <memory>

// Ogg Vorbis through vorbisfile, over the sample's bytes in memory (which it
// can seek in) or a stream (which it reads once per pass). Every link of the
// file must have the record's channels and rate. Damaged data fails it.
// vorbisfile keeps its own state with the C library's allocator.
class SndOggDecoder final : public SndFrameTool {
public:
    // Opens the file's headers: null, with the reason, when they do not
    // open or do not match the record.
    static std::unique_ptr<SndOggDecoder> Open(std::unique_ptr<SndByteSource> pSource, uint32_t ulNbChannels,
                                               uint32_t ulRate, const char** pszWhy);

    ~SndOggDecoder() override;

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t ulFrames) override;

private:
    SndOggDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulNbChannels, uint32_t ulRate);

    // Opens (or opens again) the file over the source; the reason or null.
    const char* OpenFile();
    void CloseFile();

    std::unique_ptr<SndByteSource> m_pSource;
    OggVorbis_File m_stFile{};
    bool m_bOpen = false;
};
