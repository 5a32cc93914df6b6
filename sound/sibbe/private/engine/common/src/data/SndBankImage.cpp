/*
 * Checks a bank's bytes and gives typed access to them in place, without copying. ReadHeader works
 * out the size that the counts call for; Read compares it with the real size, sets the record
 * pointers, converts the byte order if asked and then checks each resource and event. The pointers
 * lead into the caller's buffer, which must therefore outlive the image and stay where it is. The
 * first fault ends the read, with its reason in rFault.
 */
#include "data/SndBankImage.h"

#include "data/SndByteReader.h"
#include "toolarch/streams/SndStreamedFile.h"

#include <sibbe/SndConvert.h>
#include <sibbe/SndDataFormat.h>

#include <cstring>

namespace {

// Event types 1 to 11 are accepted; 0 is not a type.
constexpr uint32_t kLastEventType = 11;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;

// A range test, so it relies on the compression values lying between SAMPLE_PCM and SAMPLE_OGG
// without gaps.
bool IsKnownCompression(uint32_t ulZip) { return ulZip >= SAMPLE_PCM && ulZip <= SAMPLE_OGG; }

} // namespace

bool SndBankImage::ReadHeader(const uint8_t* pBytes, size_t ulSize, bool bSwap, Header& rHeader, SndDataFault& rFault)
{
    SndByteReader stReader(pBytes, ulSize, bSwap);
    if (!stReader.Tag(SndDataFormat::kBankTag))
        return rFault.Set("not a sound bank");
    rHeader.ulNbEvents = stReader.U32();
    rHeader.ulNbResources = stReader.U32();
    const uint16_t uwMajor = stReader.U16();
    const uint16_t uwMinor = stReader.U16();
    rHeader.ulDataSize = stReader.U32();
    // Asked once for all the reads above, before any of their values is used.
    if (stReader.IsFailed())
        return rFault.Set("truncated header");
    if (uwMajor != SndDataFormat::kVersionMajor || uwMinor != SndDataFormat::kVersionMinor)
        return rFault.Set("version %u.%u, expected %u.%u", uwMajor, uwMinor, SndDataFormat::kVersionMajor,
                          SndDataFormat::kVersionMinor);
    // Summed in 64 bits because the counts come straight from the file: 0x80000000 events of an
    // even record size would come to 0 in 32 bits, and a tiny file could then match.
    rHeader.ullTotalSize = uint64_t{SndDataFormat::kBankHeaderSize} + uint64_t{rHeader.ulNbEvents} * SndDataFormat::kEventSize +
                           uint64_t{rHeader.ulNbResources} * SndDataFormat::kResourceSize + rHeader.ulDataSize;
    return true;
}

bool SndBankImage::Read(uint8_t* pBytes, size_t ulSize, bool bSwap, SndDataFault& rFault)
{
    *this = SndBankImage();
    Header stHeader;
    if (!ReadHeader(pBytes, ulSize, bSwap, stHeader, rFault))
        return false;
    // The match is exact, so trailing bytes are refused as well as missing ones. Past this point
    // the record offsets below stay inside the buffer and their products cannot overflow.
    if (stHeader.ullTotalSize != ulSize)
        return rFault.Set("its counts (%u events, %u resources, %u data bytes) need %llu bytes, the file has %zu",
                          stHeader.ulNbEvents, stHeader.ulNbResources, stHeader.ulDataSize,
                          static_cast<unsigned long long>(stHeader.ullTotalSize), ulSize);
    // Stored before the checks, since CheckResource and HasResource read the data size and the
    // resource count from it.
    m_stHeader = stHeader;
    uint8_t* pRecords = pBytes + SndDataFormat::kBankHeaderSize;
    m_pEvents = reinterpret_cast<_SND_tdstBlockEvent*>(pRecords);
    pRecords += size_t{stHeader.ulNbEvents} * SndDataFormat::kEventSize;
    m_pResources = reinterpret_cast<_SND_tdstBlockResourceDisk*>(pRecords);
    pRecords += size_t{stHeader.ulNbResources} * SndDataFormat::kResourceSize;
    m_pData = pRecords;

    // The conversion overwrites the caller's buffer, so the same bytes must not be read a second
    // time with bSwap set. Only the records are converted here, not the sample data after them.
    if (bSwap) {
        if (stHeader.ulNbEvents)
            SND_fn_vConvertEventList(m_pEvents, stHeader.ulNbEvents, SND_C_CONVERT_FILE_TO_HOST);
        if (stHeader.ulNbResources)
            SND_fn_vConvertResourceList(m_pResources, stHeader.ulNbResources, SND_C_CONVERT_FILE_TO_HOST);
    }
    // Runs after the conversion, as the checks need host-order words. Resources go first, so a
    // faulty one is reported before any event that plays it.
    for (uint32_t ulResource = 0; ulResource < stHeader.ulNbResources; ++ulResource)
        if (!CheckResource(ulResource, rFault))
            return false;
    for (uint32_t ulEvent = 0; ulEvent < stHeader.ulNbEvents; ++ulEvent)
        if (!CheckEvent(ulEvent, rFault))
            return false;
    return true;
}

// Matches a resource of any type, so an event that plays a switch or a theme passes here; Publish
// later reports that resource as not played.
bool SndBankImage::HasResource(uint32_t ulId) const
{
    for (uint32_t ulResource = 0; ulResource < m_stHeader.ulNbResources; ++ulResource)
        if (m_pResources[ulResource].a_ulWord[SndSampleDisk::kId] == ulId)
            return true;
    return false;
}

bool SndBankImage::CheckEvent(uint32_t ulEvent, SndDataFault& rFault) const
{
    const uint32_t* a_ulWord = m_pEvents[ulEvent].a_ulWord;
    const uint32_t ulType = a_ulWord[_SND_tdstBlockEvent::kTypeWord];
    if (ulType == 0 || ulType > kLastEventType)
        return rFault.Set("event %u (0x%x) has the unknown type %u", ulEvent, a_ulWord[0], ulType);
    // Lets SndBank::FindPlayedSample count on finding the resource of a play event. The words of
    // the other event types are not examined.
    if (ulType == 1 && !HasResource(a_ulWord[_SND_tdstBlockEvent::kUnionWord]))
        return rFault.Set("event %u (0x%x) plays resource 0x%x, which the bank does not hold", ulEvent, a_ulWord[0],
                          a_ulWord[_SND_tdstBlockEvent::kUnionWord]);
    return true;
}

bool SndBankImage::CheckResource(uint32_t ulResource, SndDataFault& rFault) const
{
    namespace W = SndSampleDisk;
    const uint32_t* a_ulWord = m_pResources[ulResource].a_ulWord;
    const uint32_t ulId = a_ulWord[W::kId];
    const uint32_t ulType = a_ulWord[W::kType];
    if (!IsKnownResourceType(ulType))
        return rFault.Set("resource %u (0x%x) has the unknown type %u", ulResource, ulId, ulType);
    // Looking only at earlier resources compares each pair once over the whole bank. The cost
    // grows with the square of the count: 100 resources take up to 4950 comparisons.
    for (uint32_t ulOther = 0; ulOther < ulResource; ++ulOther)
        if (m_pResources[ulOther].a_ulWord[W::kId] == ulId)
            return rFault.Set("resource 0x%x is given twice", ulId);
    // The other types need only a known type and a unique id, as the words below are read as a
    // sample's.
    if (ulType != TYPE_SAMPLE)
        return true;

    const uint32_t ulZip = a_ulWord[W::kZip];
    const uint32_t ulRate = a_ulWord[W::kFrequency];
    const uint32_t ulBits = a_ulWord[W::kBitsPerSample];
    const uint32_t ulChannels = a_ulWord[W::kNbChannels];
    if (!IsKnownCompression(ulZip))
        return rFault.Set("sample 0x%x has the unknown compression %u", ulId, ulZip);
    // Both limits are allowed: 1000 and 192000 Hz pass.
    if (ulRate < kMinRate || ulRate > kMaxRate)
        return rFault.Set("sample 0x%x has the rate %u Hz", ulId, ulRate);
    if (ulChannels != 1 && ulChannels != 2)
        return rFault.Set("sample 0x%x has %u channels", ulId, ulChannels);
    // Samples decode to 16 bits; only plain samples may be 8-bit.
    if (ulBits != 16 && !(ulBits == 8 && ulZip == SAMPLE_PCM))
        return rFault.Set("sample 0x%x has %u bits per sample", ulId, ulBits);
    if (ulZip == SAMPLE_IMAADPCM) {
        // A block holds a 4-byte header per channel, then 4-byte groups of
        // codes per channel.
        const uint32_t ulBlock = a_ulWord[SndDataFormat::kImaBlockSizeWord];
        // Also the size of the block's header, so a valid block is larger than one group. In
        // stereo a group is 8 bytes: a block of 8 holds no codes and 12 is not a whole number of
        // groups, while 16 is the smallest that passes.
        const uint32_t ulGroup = 4 * ulChannels;
        if (ulBlock <= ulGroup || ulBlock % ulGroup != 0)
            return rFault.Set("IMA-ADPCM sample 0x%x has the block size %u", ulId, ulBlock);
    }
    if (a_ulWord[W::kStream]) {
        const auto* pName = reinterpret_cast<const char*>(a_ulWord) + W::kFileNameByte;
        // Must come first: the name test and the message after it read the field as a terminated
        // string.
        if (!std::memchr(pName, 0, W::kFileNameSize))
            return rFault.Set("streamed sample 0x%x has a file name that does not end inside its field", ulId);
        if (!SndStreamedFile::IsNameAllowed(pName))
            return rFault.Set("streamed sample 0x%x has the file name \"%s\", which is empty, absolute or leaves the "
                              "sound folders",
                              ulId, pName);
        // Leaves before the range check, because a streamed sample's offset and size refer to its
        // own file and not to this bank's data.
        return true;
    }
    // The data, with its loop extension, lies inside the bank's data.
    const uint64_t ullEnd = uint64_t{a_ulWord[W::kDataOffset]} + a_ulWord[W::kDataSize] +
                            (a_ulWord[W::kLoop] ? a_ulWord[W::kLoopSizeExtension] : 0);
    // The end is exclusive: in 100 data bytes, offset 60 with size 40 ends at 100 and passes,
    // while a loop extension of 8 makes it 108 and fails. In 32 bits, offset 0xFFFFFFF0 with size
    // 0x20 would wrap to 0x10 and pass.
    if (ullEnd > m_stHeader.ulDataSize)
        return rFault.Set("sample 0x%x has data from %u to %llu, outside the bank's %u data bytes", ulId,
                          a_ulWord[W::kDataOffset], static_cast<unsigned long long>(ullEnd), m_stHeader.ulDataSize);
    return true;
}
