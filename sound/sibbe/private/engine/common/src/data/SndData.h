#pragma once

#include "data/SndBank.h"
#include "data/SndBankSetLoader.h"
#include "data/SndProject.h"
#include "data/SndSearchPath.h"
#include "system/SndAllocator.h"

#include <sibbe/SndConvert.h>

#include <cstdint>

class CAudioRenderer;
class SndManager;

// The running engine's sound data: the search directories, the project, its
// banks and the asynchronous bank-set commands. Every call runs under the
// sound region.
class SndData {
public:
    SndData(SndManager& rManager, CAudioRenderer& rRenderer);
    // Unloads every bank.
    ~SndData();
    SndData(const SndData&) = delete;
    SndData& operator=(const SndData&) = delete;

    SndSearchPath& GetSearchPath() { return m_stSearch; }
    const SndSearchPath& GetSearchPath() const { return m_stSearch; }

    // Data files are little-endian: converted only on a big-endian host,
    // unless a test forces the choice.
    void SetByteOrderConversion(bool bConvert) { m_bConvert = bConvert; }
    bool IsByteOrderConverted() const { return m_bConvert; }

    // Reads "<project>.prj"; a project that reads whole first unloads every
    // bank set of the current one and takes its place. False, reported and
    // changing nothing, when the file is missing or faulty.
    bool InitDataLoad(const char* szProject);
    bool HasProject() const { return m_bHasProject; }
    SndProject& GetProject() { return m_stProject; }

    bool TestBankSetExist(const char* szName) const;
    SndBankSetLoader& GetLoader() { return m_stLoader; }

    // Events.
    _SND_tdstBlockEvent* GetEventHandle(uint32_t ulEditorId);
    float GetEventLength(const _SND_tdstBlockEvent* pEvent) const;
    uint32_t GetEditorIdFromName(const char* szName) const;

    // What the loader works on.
    SndManager& GetManager() { return m_rManager; }
    CAudioRenderer& GetRenderer() { return m_rRenderer; }
    SndVector<SndBank>& GetBanks() { return m_aBanks; }

private:
    void UnloadAll();
    // Opens a streamed sample's checked file name through the search
    // directories: the opener the decoders' streams use while this exists.
    static SND_tdhSndStreamHandle OpenStreamedFile(const char* szFileName, int32_t lBufferSize, void* pvData);

    SndManager& m_rManager;
    CAudioRenderer& m_rRenderer;
    SndSearchPath m_stSearch;
    bool m_bConvert = SND_fn_bBankNeedsConversion();
    bool m_bHasProject = false;
    SndProject m_stProject;
    // One per bank of the project, in its order; sized with the project.
    SndVector<SndBank> m_aBanks;
    SndBankSetLoader m_stLoader;
};
