#pragma once

#include "data/SndBlock.h"
#include "data/SndSearchPath.h"
#include "system/SndAllocator.h"

#include <sibbe/SndInterface.h>
#include <sibbe/SndSystem.h>

#include <cstdint>

class SndData;

// The asynchronous bank-set commands. Load and unload commands wait until
// they are committed; each synchronisation then advances the first running
// command by one step: a chunk of a bank read through the game's streams, a
// bank checked and published, or a set's banks released. A set's handle is
// its index in the project. Banks shared by sets are loaded once and counted.
class SndBankSetLoader {
public:
    // Answers of the load and unload tests.
    static constexpr int32_t kDone = SND_kBankSetDone;
    static constexpr int32_t kUnloading = SND_kBankSetUnloading;
    static constexpr int32_t kLoading = SND_kBankSetLoading;
    static constexpr int32_t kFailed = SND_kBankSetFailed;
    static constexpr uint32_t kInvalidHandle = 0xFFFFFFFFu;
    // The bytes read from a bank's stream per step.
    static constexpr uint32_t kChunkSize = 0x8000;

    explicit SndBankSetLoader(SndData& rData) : m_rData(rData) {}
    ~SndBankSetLoader();
    SndBankSetLoader(const SndBankSetLoader&) = delete;
    SndBankSetLoader& operator=(const SndBankSetLoader&) = delete;

    // A project was read: every set starts unloaded, no command waits.
    void Reset(uint32_t ulNbSets);

    uint32_t QueueLoad(const char* szName);
    uint32_t QueueUnload(const char* szName);
    void Commit();
    void Synchro();
    int32_t TestLoad(uint32_t ulHandle) const;
    int32_t TestUnload(uint32_t ulHandle) const;

    // Whether the set holds its banks.
    bool IsSetLoaded(uint32_t ulSet) const { return ulSet < m_aSets.size() && m_aSets[ulSet].bHolds; }

private:
    enum class Load : uint8_t { None, Loading, Loaded, Failed };
    enum class Unload : uint8_t { None, Unloading, Done, Failed };
    struct SetState {
        Load eLoad = Load::None;
        Unload eUnload = Unload::None;
        bool bHolds = false;
    };
    struct Command {
        bool bLoad;
        uint32_t ulSet;
    };
    // The bank being read.
    struct Reading {
        uint32_t ulBank = 0;
        SND_tdhSndStreamHandle hStream = SND_kInvalidHandle;
        SndBlock pBytes;
        uint32_t ulSize = 0;
        uint32_t ulRead = 0;
        char szPath[SndSearchPath::kPathSize] = {};
    };

    uint32_t Queue(const char* szName, bool bLoad);
    // One step of the running load; true when the command is over.
    bool StepLoad(uint32_t ulSet);
    void RunUnload(uint32_t ulSet);
    // Opens the bank's file and checks its header; false, reported, when it cannot be read.
    bool StartReading(uint32_t ulBank);
    // Reads the next chunk; false, reported, when the stream fails.
    bool ReadChunk();
    // Checks and publishes the bank read; false, reported, when it is faulty.
    bool FinishReading();
    void StopReading();
    // Lets go of the banks the running load took, and fails it.
    void FailLoad(uint32_t ulSet);
    void ReleaseBank(uint32_t ulBank);

    SndData& m_rData;
    SndVector<SetState> m_aSets;
    SndDeque<Command> m_aDeferred;
    SndDeque<Command> m_aRunning;
    // The running load: the next bank of its set, and the banks it holds.
    uint32_t m_ulNextBank = 0;
    SndVector<uint32_t> m_aTaken;
    bool m_bLoadStarted = false;
    Reading m_stReading;
    bool m_bReading = false;
};
