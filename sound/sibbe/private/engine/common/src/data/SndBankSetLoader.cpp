/*
 * Runs queued bank-set commands in order, streaming a load's missing banks in chunks spread over
 * synchronisations. A command waits in the deferred queue until the commit, then in the running
 * queue, whose front command Synchro works on until it is over. The step methods share the
 * progress of a single load, so later commands wait behind it. A loaded set has one hold on each
 * of its banks, and a bank is unpublished when its last hold goes. A load that fails gives back
 * the holds it took.
 */
#include "data/SndBankSetLoader.h"

#include "data/SndData.h"

#include <sibbe/SndDataFormat.h>
#include <sibbe/SndSystem.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kErrorData = 17;

} // namespace

SndBankSetLoader::~SndBankSetLoader() { StopReading(); }

void SndBankSetLoader::Report(const char* szFormat, const char* szFile, const char* szReason) const
{
    char szMessage[SndSearchPath::kPathSize + 320];
    std::snprintf(szMessage, sizeof(szMessage), szFormat, szFile, szReason);
    SND_fn_vDisplayError(kErrorData, szMessage);
}

void SndBankSetLoader::Reset(uint32_t ulNbSets)
{
    // A load in progress holds banks of the old project: they are released
    // with every other bank by the caller.
    StopReading();
    m_aDeferred.clear();
    m_aRunning.clear();
    m_aTaken.clear();
    m_bLoadStarted = false;
    m_aSets.assign(ulNbSets, SetState{});
}

// ---------------------------------------------------------------------------
// Commands

uint32_t SndBankSetLoader::Queue(const char* szName, bool bLoad)
{
    const int32_t lSet = m_rData.HasProject() ? m_rData.GetProject().FindBankSet(szName) : -1;
    if (lSet < 0)
        return kInvalidHandle;
    const auto ulSet = static_cast<uint32_t>(lSet);
    // The state changes when the command is queued, not when it is committed, so a test made
    // before the commit already answers kLoading.
    if (bLoad)
        m_aSets[ulSet].eLoad = Load::Loading;
    else
        m_aSets[ulSet].eUnload = Unload::Unloading;
    m_aDeferred.push_back(Command{bLoad, ulSet});
    return ulSet;
}

uint32_t SndBankSetLoader::QueueLoad(const char* szName) { return Queue(szName, true); }
uint32_t SndBankSetLoader::QueueUnload(const char* szName) { return Queue(szName, false); }

void SndBankSetLoader::Commit()
{
    m_aRunning.insert(m_aRunning.end(), m_aDeferred.begin(), m_aDeferred.end());
    m_aDeferred.clear();
}

int32_t SndBankSetLoader::TestLoad(uint32_t ulHandle) const
{
    if (ulHandle >= m_aSets.size())
        return kFailed;
    switch (m_aSets[ulHandle].eLoad) {
    case Load::Loading:
        return kLoading;
    case Load::Loaded:
        return kDone;
    // A set never queued, one unloaded since and one whose load failed all answer the same here.
    default:
        return kFailed;
    }
}

int32_t SndBankSetLoader::TestUnload(uint32_t ulHandle) const
{
    if (ulHandle >= m_aSets.size())
        return kFailed;
    switch (m_aSets[ulHandle].eUnload) {
    case Unload::Unloading:
        return kUnloading;
    case Unload::Done:
        return kDone;
    default:
        return kFailed;
    }
}

void SndBankSetLoader::Synchro()
{
    while (!m_aRunning.empty()) {
        // The command stays at the front until it is over, which is how the next synchronisation
        // finds an unfinished load again.
        const Command stCommand = m_aRunning.front();
        if (stCommand.bLoad) {
            if (!StepLoad(stCommand.ulSet))
                return; // a chunk was read: the next synchronisation goes on
        } else {
            RunUnload(stCommand.ulSet);
        }
        m_aRunning.pop_front();
    }
}

// ---------------------------------------------------------------------------
// Loading

bool SndBankSetLoader::StepLoad(uint32_t ulSet)
{
    SetState& rSet = m_aSets[ulSet];
    const SndProject::BankSet& rBankSet = m_rData.GetProject().GetBankSets()[ulSet];
    if (!m_bLoadStarted) {
        // A set that already holds its banks takes no second hold, because its unload gives back
        // only one per bank.
        if (rSet.bHolds) {
            rSet.eLoad = Load::Loaded;
            return true;
        }
        m_bLoadStarted = true;
        m_ulNextBank = 0;
        m_aTaken.clear();
    }
    SndVector<SndBank>& aBanks = m_rData.GetBanks();
    // Banks already in memory are taken at once; the first one that is not
    // is read a chunk per step.
    while (m_ulNextBank < rBankSet.ulNbBanks) {
        const uint32_t ulBank = rBankSet.ulFirstBank + m_ulNextBank;
        if (m_bReading) {
            if (!ReadChunk()) {
                // The command is over although it failed, so the answer is true and Synchro goes
                // on to the next one.
                FailLoad(ulSet);
                return true;
            }
            // A bank of 70000 bytes is read as 32768, 32768 and 4464 bytes. The first two chunks
            // return here; the third goes on to finish the bank and may start the next one in the
            // same step.
            if (m_stReading.ulRead < m_stReading.ulSize)
                return false;
            if (!FinishReading()) {
                FailLoad(ulSet);
                return true;
            }
        } else if (!aBanks[ulBank].IsLoaded()) {
            if (!StartReading(ulBank)) {
                FailLoad(ulSet);
                return true;
            }
            continue;
        }
        aBanks[ulBank].Hold();
        m_aTaken.push_back(ulBank);
        ++m_ulNextBank;
    }
    // From here the holds belong to the set: m_aTaken is cleared without a release, and RunUnload
    // gives them back.
    rSet.bHolds = true;
    rSet.eLoad = Load::Loaded;
    m_bLoadStarted = false;
    m_aTaken.clear();
    return true;
}

// m_aTaken lists the banks this load has a hold on, so a bank whose reading failed is not among
// them, and banks that other sets hold stay loaded.
void SndBankSetLoader::FailLoad(uint32_t ulSet)
{
    StopReading();
    for (const uint32_t ulBank : m_aTaken)
        ReleaseBank(ulBank);
    m_aTaken.clear();
    m_bLoadStarted = false;
    m_aSets[ulSet].eLoad = Load::Failed;
}

bool SndBankSetLoader::StartReading(uint32_t ulBank)
{
    const char* szFileName = m_rData.GetProject().GetBanks()[ulBank].szFileName;
    Reading& rReading = m_stReading;
    rReading = Reading{};
    rReading.ulBank = ulBank;
    if (!m_rData.GetSearchPath().Find(szFileName, rReading.szPath)) {
        Report("Sound bank %s not found.%s", szFileName, "");
        return false;
    }
    // The header is checked against the file's size before anything is
    // sized by it.
    char szCopy[SndSearchPath::kPathSize];
    std::snprintf(szCopy, sizeof(szCopy), "%s", rReading.szPath);
    const SND_tdhSndFileHandle hFile = SND_fn_hOpenFileReadSnd(szCopy);
    if (hFile == SND_kInvalidHandle) {
        Report("Sound bank %s cannot be opened.%s", rReading.szPath, "");
        return false;
    }
    const uint32_t ulFileSize = SND_fn_ulGetFileSize(hFile);
    uint8_t a_ucHeader[SndDataFormat::kBankHeaderSize] = {};
    // The count really read goes to the check, so a file shorter than a header is not judged by
    // the zeros that fill the rest.
    const uint32_t ulHeader = SND_fn_ulReadFileSnd(hFile, sizeof(a_ucHeader), a_ucHeader);
    SND_fn_vCloseFileSnd(hFile);
    SndBankImage::Header stHeader;
    SndDataFault stFault;
    if (!SndBankImage::ReadHeader(a_ucHeader, ulHeader, m_rData.IsByteOrderConverted(), stHeader, stFault)) {
        Report("Sound bank %s is faulty: %s.", rReading.szPath, stFault.szText);
        return false;
    }
    // The total is 64 bits wide, so huge counts cannot wrap round to a matching size: a need of
    // 4294967396 bytes stays different from a file of 100.
    if (stHeader.ullTotalSize != ulFileSize) {
        stFault.Set("its counts need %llu bytes, the file has %u", static_cast<unsigned long long>(stHeader.ullTotalSize),
                    ulFileSize);
        Report("Sound bank %s is faulty: %s.", rReading.szPath, stFault.szText);
        return false;
    }
    rReading.ulSize = ulFileSize;
    rReading.pBytes = SndAllocateBlock(ulFileSize);
    if (!rReading.pBytes) {
        Report("No memory for sound bank %s.%s", rReading.szPath, "");
        return false;
    }
    std::snprintf(szCopy, sizeof(szCopy), "%s", rReading.szPath);
    rReading.hStream = SND_fn_hCreateStreamAsyncSnd(szCopy, -2);
    if (rReading.hStream == SND_kInvalidHandle) {
        rReading.pBytes.reset();
        Report("Sound bank %s cannot be streamed.%s", rReading.szPath, "");
        return false;
    }
    SND_fn_vStartStreamAsyncSnd(rReading.hStream, 0, ulFileSize);
    m_bReading = true;
    return true;
}

bool SndBankSetLoader::ReadChunk()
{
    Reading& rReading = m_stReading;
    const uint32_t ulWanted = std::min(kChunkSize, rReading.ulSize - rReading.ulRead);
    uint32_t ulDelivered = 0;
    const int32_t lResult =
        SND_fn_eSynchStreamAsyncSnd(rReading.hStream, ulWanted, rReading.pBytes.get() + rReading.ulRead, &ulDelivered);
    // Clamped to the request so that ulRead cannot pass ulSize, which would make the subtraction
    // for the next chunk wrap.
    rReading.ulRead += std::min(ulDelivered, ulWanted);
    // A short delivery is a failure even while the stream is pending, and an end is accepted only
    // together with the bank's last byte.
    const bool bDelivered = (lResult == SND_kStreamSyncPending || lResult == SND_kStreamSyncEnded) && ulDelivered == ulWanted;
    if (!bDelivered || (lResult == SND_kStreamSyncEnded && rReading.ulRead != rReading.ulSize)) {
        Report("Sound bank %s stopped short of its size.%s", rReading.szPath, "");
        return false;
    }
    return true;
}

bool SndBankSetLoader::FinishReading()
{
    Reading& rReading = m_stReading;
    // The stream is finished with whether the bank proves good or not, and its handle is cleared
    // so that StopReading does not destroy it twice.
    SND_fn_vDestroyStreamAsyncSnd(rReading.hStream);
    rReading.hStream = SND_kInvalidHandle;
    m_bReading = false;

    SndBank& rBank = m_rData.GetBanks()[rReading.ulBank];
    SndDataFault stFault;
    SndBank stBank;
    // Both checks run on a local bank, so a faulty one does not reach the table and the entry
    // there stays unloaded.
    if (!stBank.Take(std::move(rReading.pBytes), rReading.ulSize, m_rData.IsByteOrderConverted(), stFault) ||
        !stBank.CheckMap(m_rData.GetProject(), rReading.ulBank, stFault)) {
        Report("Sound bank %s is faulty: %s.", rReading.szPath, stFault.szText);
        return false;
    }
    rBank = std::move(stBank);
    rBank.Publish(m_rData.GetManager(), m_rData.GetRenderer(), m_rData.GetProject(), rReading.ulBank,
                  rReading.szPath);
    return true;
}

// The stream is destroyed before the buffer its chunks are written to is freed. Does nothing more
// than clear the state when no bank is being read.
void SndBankSetLoader::StopReading()
{
    if (m_stReading.hStream != SND_kInvalidHandle)
        SND_fn_vDestroyStreamAsyncSnd(m_stReading.hStream);
    m_stReading.hStream = SND_kInvalidHandle;
    m_stReading.pBytes.reset();
    m_bReading = false;
}

// ---------------------------------------------------------------------------
// Unloading

void SndBankSetLoader::ReleaseBank(uint32_t ulBank)
{
    SndBank& rBank = m_rData.GetBanks()[ulBank];
    // When two loaded sets share a bank, unloading the first only lowers its count; unloading the
    // second unpublishes it.
    if (rBank.Release())
        rBank.Unpublish(m_rData.GetManager(), m_rData.GetRenderer(), m_rData.GetProject(), ulBank);
}

void SndBankSetLoader::RunUnload(uint32_t ulSet)
{
    SetState& rSet = m_aSets[ulSet];
    if (rSet.bHolds) {
        const SndProject::BankSet& rBankSet = m_rData.GetProject().GetBankSets()[ulSet];
        for (uint32_t ulIndex = 0; ulIndex < rBankSet.ulNbBanks; ++ulIndex)
            ReleaseBank(rBankSet.ulFirstBank + ulIndex);
        rSet.bHolds = false;
    }
    // Only Loaded is undone: Loading at this point belongs to a load queued after this unload, and
    // tests must go on answering kLoading until it has run. A set that held nothing still ends as
    // Done.
    if (rSet.eLoad == Load::Loaded)
        rSet.eLoad = Load::None;
    rSet.eUnload = Unload::Done;
}
