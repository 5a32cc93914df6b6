/*
 * Owns the project, its banks and the loader, and answers event lookups from the project. A new
 * project is read and checked apart, and only then are the old banks unpublished and the tables
 * replaced, so a refused file leaves the current data in place. The bank table and the loader's
 * set states are sized from the project and indexed in its order, so all three change together.
 * While the object lives, streamed samples open their files through its search directories.
 */
#include "data/SndData.h"

#include "toolarch/managers/SndManager.h"
#include "toolarch/streams/SndStreamedFile.h"

#include <sibbe/SndSystem.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kErrorData = 17;
constexpr int32_t kErrorEvent = 16;

void Report(const char* szFormat, const char* szFile, const char* szReason = "")
{
    char szMessage[SndSearchPath::kPathSize + 320];
    std::snprintf(szMessage, sizeof(szMessage), szFormat, szFile, szReason);
    SND_fn_vDisplayError(kErrorData, szMessage);
}

// Reads a whole file through the game's files; false, reported, when it
// cannot be read whole.
bool ReadWholeFile(const char* szPath, SndBlock& rpBytes, uint32_t& rulSize)
{
    char szCopy[SndSearchPath::kPathSize];
    std::snprintf(szCopy, sizeof(szCopy), "%s", szPath);
    const SND_tdhSndFileHandle hFile = SND_fn_hOpenFileReadSnd(szCopy);
    if (hFile == SND_kInvalidHandle) {
        Report("Sound file %s cannot be opened.", szPath);
        return false;
    }
    rulSize = SND_fn_ulGetFileSize(hFile);
    // An empty file still gets a block, so it counts as read whole and is left to the project's
    // own check.
    rpBytes = SndAllocateBlock(rulSize);
    const bool bRead = rpBytes && SND_fn_ulReadFileSnd(hFile, rulSize, rpBytes.get()) == rulSize;
    SND_fn_vCloseFileSnd(hFile);
    // A failed allocation ends in this report as well; the file is already closed in both
    // outcomes.
    if (!bRead)
        Report("Sound file %s cannot be read whole.", szPath);
    return bRead;
}

} // namespace

SndData::SndData(SndManager& rManager, CAudioRenderer& rRenderer)
    : m_rManager(rManager), m_rRenderer(rRenderer), m_stLoader(*this)
{
    SndStreamedFile::SetOpener(&SndData::OpenStreamedFile, this);
}

SndData::~SndData()
{
    // The opener goes first, so that no stream is opened through an object being torn down.
    // UnloadAll runs in the body because it needs the loader, the banks and the project still
    // alive.
    SndStreamedFile::SetOpener(nullptr, nullptr);
    UnloadAll();
}

SND_tdhSndStreamHandle SndData::OpenStreamedFile(const char* szFileName, int32_t lBufferSize, void* pvData)
{
    char szPath[SndSearchPath::kPathSize];
    if (!static_cast<const SndData*>(pvData)->m_stSearch.Find(szFileName, szPath))
        return SND_kInvalidHandle;
    return SND_fn_hCreateStreamAsyncSnd(szPath, lBufferSize);
}

void SndData::UnloadAll()
{
    // Stops a load in progress and drops the set states; the loaded banks are then unpublished
    // whatever their holds. Unpublish takes the project, so this must run before the project is
    // replaced.
    m_stLoader.Reset(0);
    for (size_t ulBank = 0; ulBank < m_aBanks.size(); ++ulBank)
        if (m_aBanks[ulBank].IsLoaded())
            m_aBanks[ulBank].Unpublish(m_rManager, m_rRenderer, m_stProject, static_cast<uint32_t>(ulBank));
    m_aBanks.clear();
}

bool SndData::InitDataLoad(const char* szProject)
{
    if (!szProject || !szProject[0])
        return false;
    char szFileName[SndSearchPath::kPathSize];
    const size_t ulLength = std::strlen(szProject);
    const size_t ulExtension = std::strlen(SndDataFormat::kProjectExtension);
    // "game" becomes "game.prj" and "game.prj" stays as it is; a name that is nothing but the
    // extension gets it added again.
    const bool bHasExtension =
        ulLength > ulExtension && std::strcmp(szProject + ulLength - ulExtension, SndDataFormat::kProjectExtension) == 0;
    const int iWritten = std::snprintf(szFileName, sizeof(szFileName), "%s%s", szProject,
                                       bHasExtension ? "" : SndDataFormat::kProjectExtension);
    // snprintf answers the length it needed, so a name that would be cut is refused instead of
    // looked up short.
    if (iWritten <= 0 || static_cast<size_t>(iWritten) >= sizeof(szFileName))
        return false;

    char szPath[SndSearchPath::kPathSize];
    if (!m_stSearch.Find(szFileName, szPath)) {
        Report("Sound project %s not found.", szFileName);
        return false;
    }
    SndBlock pBytes;
    uint32_t ulSize = 0;
    if (!ReadWholeFile(szPath, pBytes, ulSize))
        return false;
    SndProject stProject;
    SndDataFault stFault;
    if (!stProject.Read(pBytes.get(), ulSize, m_bConvert, stFault)) {
        Report("Sound project %s is faulty: %s.", szPath, stFault.szText);
        return false;
    }

    // The old project's sets go first: their events and samples leave the
    // tables before the handles they live in do.
    UnloadAll();
    m_stProject = std::move(stProject);
    // UnloadAll left the table empty, so every entry starts as an unloaded bank.
    m_aBanks.resize(m_stProject.GetBanks().size());
    m_stLoader.Reset(static_cast<uint32_t>(m_stProject.GetBankSets().size()));
    m_bHasProject = true;
    return true;
}

bool SndData::TestBankSetExist(const char* szName) const
{
    return m_bHasProject && m_stProject.FindBankSet(szName) >= 0;
}

_SND_tdstBlockEvent* SndData::GetEventHandle(uint32_t ulEditorId)
{
    if (!m_bHasProject) {
        SND_fn_vDisplayError(kErrorEvent,
                             "ERROR: Cannot resolve event pointer with editor Id, project has not been initialized yet.");
        return nullptr;
    }
    // An unknown id answers null without a report, unlike a call made before any project.
    const int32_t lEvent = m_stProject.FindEvent(ulEditorId);
    return lEvent < 0 ? nullptr : m_stProject.GetHandle(static_cast<size_t>(lEvent));
}

float SndData::GetEventLength(const _SND_tdstBlockEvent* pEvent) const
{
    // A null handle, or one the project does not know, gets kOpenLength.
    const int32_t lEvent = pEvent ? m_stProject.FindEventByHandle(pEvent) : -1;
    return lEvent < 0 ? SndDataFormat::kOpenLength : m_stProject.GetEvents()[static_cast<size_t>(lEvent)].fLength;
}

uint32_t SndData::GetEditorIdFromName(const char* szName) const
{
    if (m_stProject.GetNames().empty()) {
        SND_fn_vDisplayError(kErrorEvent, "ERROR: Check if you forget to enable the support of event name in binary !");
        return 0;
    }
    return m_stProject.FindEditorId(szName);
}
