#pragma once

#include <sibbe/SndBankRecords.h>
#include <sibbe/SndDataFormat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The writer of the engine's sound data (SndDataFormat.h): banks of samples
// whose data (PCM, IMA-ADPCM blocks, Ogg Vorbis) it is handed, and projects
// that group banks into sets and map editor ids to events. Tools use it to
// make game data and tests to make their fixtures. It checks nothing the
// readers check: a tool may write a faulty file on purpose.
enum class SndByteOrder { Little, Big };

// A sample resource. The data lies in the bank unless a stream file is named;
// a streamed sample's data lies in that file from the offset on.
struct SndSampleSpec {
    uint32_t ulId = 0;
    uint32_t ulCompression = SAMPLE_PCM;
    uint32_t ulRate = 44100;
    uint32_t ulBitsPerSample = 16;
    uint32_t ulNbChannels = 1;
    // Frames once decoded.
    uint32_t ulDecodedLength = 0;
    bool bLoop = false;
    uint32_t ulImaBlockSize = 0;
    std::vector<uint8_t> aData;
    // A streamed sample: its file (searched like the banks), the offset of
    // its data there and the data's size.
    std::string strStreamFile;
    uint32_t ulStreamOffset = 0;
    uint32_t ulStreamSize = 0;
};

class SndBankWriter {
public:
    // Adds a sample; its data goes after the data added before it.
    void AddSample(const SndSampleSpec& stSample);
    // A silence of the frames at 44100 Hz.
    void AddSilence(uint32_t ulId, uint32_t ulNbFrames);
    // Any resource record as it stands (other types, faulty records).
    void AddResource(const _SND_tdstBlockResourceDisk& stResource);
    // An event that plays a resource: {resource, loop, dB, pitch}.
    void AddPlayEvent(uint32_t ulEditorId, uint32_t ulResourceId, bool bLoop = false, float fVolume = 0.0f,
                      float fPitch = 1.0f);
    // Any event record as it stands.
    void AddEvent(const _SND_tdstBlockEvent& stEvent);
    // Bytes appended to the data without a resource.
    void AddData(const void* pvData, uint32_t ulSize);

    uint32_t GetEventCount() const { return static_cast<uint32_t>(m_aEvents.size()); }
    uint32_t GetResourceCount() const { return static_cast<uint32_t>(m_aResources.size()); }

    std::vector<uint8_t> Bytes(SndByteOrder eOrder = SndByteOrder::Little) const;

private:
    std::vector<_SND_tdstBlockEvent> m_aEvents;
    std::vector<_SND_tdstBlockResourceDisk> m_aResources;
    std::vector<uint8_t> m_aData;
};

class SndProjectWriter {
public:
    // Returns the bank's index.
    uint16_t AddBank(std::string_view strFileName);
    void AddBankSet(std::string_view strName, uint32_t ulFirstBank, uint32_t ulNbBanks);
    // The index-th event of the bank; a length of -1 when it has none.
    void AddEvent(uint32_t ulEditorId, uint16_t uwBank, uint16_t uwIndex, float fLength = -1.0f);
    void AddName(uint32_t ulEditorId, std::string_view strName);

    std::vector<uint8_t> Bytes(SndByteOrder eOrder = SndByteOrder::Little) const;

private:
    struct BankSet {
        std::string strName;
        uint32_t ulFirst;
        uint32_t ulCount;
    };
    using Event = SndDataFormat::EventMapEntry;
    struct Name {
        uint32_t ulEditorId;
        std::string strName;
    };
    std::vector<BankSet> m_aSets;
    std::vector<std::string> m_aBanks;
    std::vector<Event> m_aEvents;
    std::vector<Name> m_aNames;
};
