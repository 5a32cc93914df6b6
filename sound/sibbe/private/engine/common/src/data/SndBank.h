#pragma once

#include "data/SndBankImage.h"
#include "data/SndBlock.h"
#include "system/SndAllocator.h"

#include <sibbe/SndResourceMemory.h>

#include <cstdint>

class CAudioRenderer;
class SndManager;
class SndProject;

// A bank in memory: its bytes, checked, and the memory records the renderer
// made of its samples. Published, its events and samples are in the sound
// manager's tables; the bank sets that hold it are counted.
class SndBank {
public:
    SndBank() = default;
    ~SndBank() = default;
    SndBank(SndBank&&) = default;
    SndBank& operator=(SndBank&&) = default;

    // Takes the bank's bytes and checks them; false with the reason.
    bool Take(SndBlock pBytes, uint32_t ulSize, bool bSwap, SndDataFault& rFault);
    // Checks that the project's events of this bank are the bank's; false
    // with the reason.
    bool CheckMap(const SndProject& rProject, uint32_t ulBank, SndDataFault& rFault) const;

    // Hands the samples to the renderer and enters the bank's events and
    // samples in the manager's tables; the project's handles take the
    // bank's event records. szFileName names the bank in reports.
    void Publish(SndManager& rManager, CAudioRenderer& rRenderer, SndProject& rProject, uint32_t ulBank,
                 const char* szFileName);
    // Stops the requests of the bank's events, takes its events and samples
    // out of the tables, releases the samples and frees the bytes.
    void Unpublish(SndManager& rManager, CAudioRenderer& rRenderer, SndProject& rProject, uint32_t ulBank);

    bool IsLoaded() const { return static_cast<bool>(m_pBytes); }
    uint32_t GetHolders() const { return m_ulHolders; }
    void Hold() { ++m_ulHolders; }
    // Answers whether the last holder let go.
    bool Release() { return m_ulHolders > 0 && --m_ulHolders == 0; }

    const SndBankImage& GetImage() const { return m_stImage; }
    const _SND_tdstBlockResourceMem* GetSample(uint32_t ulResource) const;

private:
    // The memory record of the sample a play event of this bank plays.
    const _SND_tdstBlockResourceMem* FindPlayedSample(const _SND_tdstBlockEvent& rEvent) const;

    SndBlock m_pBytes;
    SndBankImage m_stImage;
    // One per resource; only the samples the renderer loaded are in use.
    SndVector<_SND_tdstBlockResourceMem> m_aSamples;
    SndVector<uint8_t> m_abLoaded;
    uint32_t m_ulHolders = 0;
};
