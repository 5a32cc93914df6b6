/*
 * Builds sound banks and projects as bytes in memory, in either byte order. The Add calls gather
 * records, and their order fixes the indexes by which a project refers to its banks and to the
 * events inside them. Bytes then lays out a header, the tables and, for a bank, the sample data.
 * Bank records are converted as whole lists, while headers and project tables go value by value
 * through ByteSink. Indexes, sizes and ids are not checked against each other here.
 */
#include <sibbe/SndConvert.h>
#include <sibbe/SndDataFormat.h>
#include <sibbe/SndDataWriter.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Appends values in the chosen byte order.
class ByteSink {
public:
    ByteSink(std::vector<uint8_t>& rBytes, SndByteOrder eOrder) : m_rBytes(rBytes), m_bBig(eOrder == SndByteOrder::Big) {}

    void Raw(const void* pvData, size_t ulSize)
    {
        // Grown and copied rather than inserted: GCC 12 at -O3 reports a range
        // insert into a vector that may be empty as an overflow (a false
        // positive), which a build with warnings as errors cannot pass.
        if (ulSize == 0)
            return;
        const size_t ulOld = m_rBytes.size();
        m_rBytes.resize(ulOld + ulSize);
        std::memcpy(m_rBytes.data() + ulOld, pvData, ulSize);
    }
    void U16(uint16_t uwValue)
    {
        const uint8_t a_ucLow[2] = {static_cast<uint8_t>(uwValue), static_cast<uint8_t>(uwValue >> 8)};
        Ordered(a_ucLow, 2);
    }
    void U32(uint32_t ulValue)
    {
        const uint8_t a_ucLow[4] = {static_cast<uint8_t>(ulValue), static_cast<uint8_t>(ulValue >> 8),
                                    static_cast<uint8_t>(ulValue >> 16), static_cast<uint8_t>(ulValue >> 24)};
        Ordered(a_ucLow, 4);
    }
    // The float's bit pattern goes out as an integer, so it follows the chosen byte order like the
    // other values.
    void F32(float fValue) { U32(std::bit_cast<uint32_t>(fValue)); }
    // A name in a field of fixed size: its bytes, then zeros. A name that
    // fills the field has no terminator (a faulty file, written on request).
    void Name(std::string_view strName, size_t ulField)
    {
        const size_t ulLength = std::min(strName.size(), ulField);
        Raw(strName.data(), ulLength);
        m_rBytes.insert(m_rBytes.end(), ulField - ulLength, 0);
    }
    void Tag(const char (&a_cTag)[4]) { Raw(a_cTag, 4); }
    void Version()
    {
        U16(SndDataFormat::kVersionMajor);
        U16(SndDataFormat::kVersionMinor);
    }

private:
    // Takes the value's bytes, lowest first.
    void Ordered(const uint8_t* pLowFirst, size_t ulSize)
    {
        // The input order does not depend on the host. 0x1234 arrives as 34 12 and is written that
        // way for Little, or from the back as 12 34 for Big.
        for (size_t ulIndex = 0; ulIndex < ulSize; ++ulIndex)
            m_rBytes.push_back(pLowFirst[m_bBig ? ulSize - 1 - ulIndex : ulIndex]);
    }

    // Held by reference: the vector must outlive the sink.
    std::vector<uint8_t>& m_rBytes;
    bool m_bBig;
};

// Records are kept in host order; the file wants the chosen order.
constexpr bool NeedsSwap(SndByteOrder eOrder)
{
    // On a little-endian host, Big compares true with false and needs a swap, while Little
    // compares false with false and needs none.
    return (eOrder == SndByteOrder::Big) != (std::endian::native == std::endian::big);
}

} // namespace

// ---------------------------------------------------------------------------
// Banks

void SndBankWriter::AddSample(const SndSampleSpec& stSample)
{
    namespace W = SndSampleDisk;
    // Zeroed first: words not set below stay 0, and a short stream name is followed by zeros.
    _SND_tdstBlockResourceDisk stRecord{};
    uint32_t* a_ulWord = stRecord.a_ulWord;
    // A stream file name decides the kind of sample. Offset and size then refer to that file, and
    // aData does not enter the bank.
    const bool bStream = !stSample.strStreamFile.empty();
    a_ulWord[W::kId] = stSample.ulId;
    a_ulWord[W::kType] = TYPE_SAMPLE;
    // Taken before this sample's bytes are appended, so it is where they will start. After samples
    // of 1024 and 600 bytes the next offset is 1624; nothing is padded between them.
    a_ulWord[W::kDataOffset] = bStream ? stSample.ulStreamOffset : static_cast<uint32_t>(m_aData.size());
    a_ulWord[W::kStream] = bStream ? 1 : 0;
    a_ulWord[W::kLoop] = stSample.bLoop ? 1 : 0;
    a_ulWord[W::kTool] = 1;
    a_ulWord[W::kDecodedLength] = stSample.ulDecodedLength;
    a_ulWord[W::kDataSize] = bStream ? stSample.ulStreamSize : static_cast<uint32_t>(stSample.aData.size());
    a_ulWord[SndDataFormat::kImaBlockSizeWord] = stSample.ulImaBlockSize;
    a_ulWord[W::kFrequency] = stSample.ulRate;
    a_ulWord[W::kBitsPerSample] = stSample.ulBitsPerSample;
    a_ulWord[W::kNbChannels] = stSample.ulNbChannels;
    a_ulWord[W::kZip] = stSample.ulCompression;
    if (bStream) {
        auto* pName = reinterpret_cast<char*>(a_ulWord) + W::kFileNameByte;
        // A name that fills the field or is longer is cut at kFileNameSize and has no terminator
        // inside it.
        std::memcpy(pName, stSample.strStreamFile.data(), std::min<size_t>(stSample.strStreamFile.size(), W::kFileNameSize));
    } else {
        m_aData.insert(m_aData.end(), stSample.aData.begin(), stSample.aData.end());
    }
    m_aResources.push_back(stRecord);
}

void SndBankWriter::AddSilence(uint32_t ulId, uint32_t ulNbFrames)
{
    _SND_tdstBlockResourceDisk stRecord{};
    stRecord.a_ulWord[SndSampleDisk::kId] = ulId;
    stRecord.a_ulWord[SndSampleDisk::kType] = TYPE_SILENCE;
    stRecord.a_ulWord[SndDataFormat::kSilenceLengthWord] = ulNbFrames;
    m_aResources.push_back(stRecord);
}

void SndBankWriter::AddResource(const _SND_tdstBlockResourceDisk& stResource) { m_aResources.push_back(stResource); }

// Volume and pitch are stored as float bit patterns in the integer words, not as whole numbers:
// 1.0f becomes 0x3F800000.
void SndBankWriter::AddPlayEvent(uint32_t ulEditorId, uint32_t ulResourceId, bool bLoop, float fVolume, float fPitch)
{
    _SND_tdstBlockEvent stEvent{};
    stEvent.a_ulWord[0] = ulEditorId;
    stEvent.a_ulWord[_SND_tdstBlockEvent::kTypeWord] = 1;
    stEvent.a_ulWord[2] = ulResourceId;
    stEvent.a_ulWord[3] = bLoop ? 1 : 0;
    stEvent.a_ulWord[4] = std::bit_cast<uint32_t>(fVolume);
    stEvent.a_ulWord[5] = std::bit_cast<uint32_t>(fPitch);
    m_aEvents.push_back(stEvent);
}

void SndBankWriter::AddEvent(const _SND_tdstBlockEvent& stEvent) { m_aEvents.push_back(stEvent); }

// Appends bytes that no record describes by itself; a resource has to point at them. Samples added
// later start after them.
void SndBankWriter::AddData(const void* pvData, uint32_t ulSize)
{
    const auto* pData = static_cast<const uint8_t*>(pvData);
    m_aData.insert(m_aData.end(), pData, pData + ulSize);
}

std::vector<uint8_t> SndBankWriter::Bytes(SndByteOrder eOrder) const
{
    // The header takes 20 bytes: the tag, the event and resource counts, two 16-bit version
    // numbers and the data size. The version therefore starts at byte 12.
    std::vector<uint8_t> aBytes;
    ByteSink stSink(aBytes, eOrder);
    stSink.Tag(SndDataFormat::kBankTag);
    stSink.U32(GetEventCount());
    stSink.U32(GetResourceCount());
    stSink.Version();
    stSink.U32(static_cast<uint32_t>(m_aData.size()));

    // Converted as copies, because the members must stay in host order for later Add and Bytes
    // calls.
    std::vector<_SND_tdstBlockEvent> aEvents(m_aEvents);
    std::vector<_SND_tdstBlockResourceDisk> aResources(m_aResources);
    if (NeedsSwap(eOrder)) {
        if (!aEvents.empty())
            SND_fn_vConvertEventList(aEvents.data(), GetEventCount(), SND_C_CONVERT_HOST_TO_FILE);
        if (!aResources.empty())
            SND_fn_vConvertResourceList(aResources.data(), GetResourceCount(), SND_C_CONVERT_HOST_TO_FILE);
    }
    // Events, resources and data follow the header without gaps, so a reader can find each part
    // from the counts before it. The data is copied as it was given, whatever the byte order.
    stSink.Raw(aEvents.data(), aEvents.size() * sizeof(_SND_tdstBlockEvent));
    stSink.Raw(aResources.data(), aResources.size() * sizeof(_SND_tdstBlockResourceDisk));
    stSink.Raw(m_aData.data(), m_aData.size());
    return aBytes;
}

// ---------------------------------------------------------------------------
// Projects

uint16_t SndProjectWriter::AddBank(std::string_view strFileName)
{
    m_aBanks.emplace_back(strFileName);
    // This index is what AddEvent takes as uwBank and AddBankSet as ulFirstBank; the first bank
    // gets 0.
    return static_cast<uint16_t>(m_aBanks.size() - 1);
}

// A set is a run of neighbouring banks: first 1 and count 2 cover banks 1 and 2. Runs may overlap,
// which is how two sets share a bank.
void SndProjectWriter::AddBankSet(std::string_view strName, uint32_t ulFirstBank, uint32_t ulNbBanks)
{
    m_aSets.push_back(BankSet{std::string(strName), ulFirstBank, ulNbBanks});
}

// uwIndex is the event's position in its bank, counted from 0 in the order the bank's writer got
// its events.
void SndProjectWriter::AddEvent(uint32_t ulEditorId, uint16_t uwBank, uint16_t uwIndex, float fLength)
{
    m_aEvents.push_back(Event{ulEditorId, uwBank, uwIndex, fLength});
}

void SndProjectWriter::AddName(uint32_t ulEditorId, std::string_view strName)
{
    m_aNames.push_back(Name{ulEditorId, std::string(strName)});
}

std::vector<uint8_t> SndProjectWriter::Bytes(SndByteOrder eOrder) const
{
    std::vector<uint8_t> aBytes;
    ByteSink stSink(aBytes, eOrder);
    stSink.Tag(SndDataFormat::kProjectTag);
    stSink.Version();
    stSink.U32(static_cast<uint32_t>(m_aSets.size()));
    stSink.U32(static_cast<uint32_t>(m_aBanks.size()));
    stSink.U32(static_cast<uint32_t>(m_aEvents.size()));
    stSink.U32(static_cast<uint32_t>(m_aNames.size()));
    // The tables follow in the order of their counts in the header. Names take fields of fixed
    // size, so every record of a table has the same length.
    for (const BankSet& stSet : m_aSets) {
        stSink.Name(stSet.strName, SndDataFormat::kBankSetNameSize);
        stSink.U32(stSet.ulFirst);
        stSink.U32(stSet.ulCount);
    }
    for (const std::string& strBank : m_aBanks)
        stSink.Name(strBank, SndDataFormat::kBankFileNameSize);
    for (const Event& stEvent : m_aEvents) {
        stSink.U32(stEvent.ulEditorId);
        stSink.U16(stEvent.uwBank);
        stSink.U16(stEvent.uwIndex);
        stSink.F32(stEvent.fLength);
    }
    for (const Name& stName : m_aNames) {
        stSink.U32(stName.ulEditorId);
        stSink.Name(stName.strName, SndDataFormat::kEventNameSize);
    }
    return aBytes;
}
