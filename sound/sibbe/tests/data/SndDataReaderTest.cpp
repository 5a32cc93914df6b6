/*
 * Builds a small valid project and a small valid bank with the writers, reads them back in both
 * byte orders, then damages fresh copies one fault at a time and expects a refusal with a reason.
 * GoodProject and GoodBank are the common starting points, and the offset constants and helpers
 * locate fields inside the bytes those two produce, so a change to either builder moves the
 * offsets too. Project bytes go to the reader straight from their vector, while bank bytes are
 * first copied into an AlignedBank.
 */
#include "data/SndBankImage.h"
#include "data/SndProject.h"

#include <sibbe/SndDataFormat.h>
#include <sibbe/SndDataWriter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using ByteBuffer = std::vector<uint8_t>;

// Copies the word in the host's byte order and with no bounds check, so the four bytes must lie
// inside the buffer. Going through memcpy lets the offset be unaligned.
void PatchWord(ByteBuffer& aBytes, size_t ulOffset, uint32_t ulValue) { std::memcpy(aBytes.data() + ulOffset, &ulValue, 4); }

// ---------------------------------------------------------------------------
// Projects

SndProjectWriter GoodProject()
{
    // The tables below depend on these counts: three banks, two sets, two events and one name. The
    // sets overlap on purpose, since both start at bank 0, so a valid project may list a bank in
    // more than one set.
    SndProjectWriter stWriter;
    stWriter.AddBank("common.bnk");
    stWriter.AddBank("voices/intro.bnk");
    stWriter.AddBank("music.bnk");
    stWriter.AddBankSet("global", 0, 1);
    stWriter.AddBankSet("w6_z01_n021", 0, 3);
    stWriter.AddEvent(0x10001, 0, 0, 2.5f);
    // No length is given here, and the reader is expected to return -1.0f for it. The first event
    // carries 2.5f, so both forms are covered.
    stWriter.AddEvent(0x10002, 1, 3);
    stWriter.AddName(0x10001, "door_open");
    return stWriter;
}

// Offsets of a good project's tables.
constexpr size_t kSets = SndDataFormat::kProjectHeaderSize;
// Each table starts where the one before it ends, so the factors 2, 3 and 2 must follow the number
// of sets, banks and events that GoodProject adds.
constexpr size_t kBanks = kSets + 2 * SndDataFormat::kBankSetSize;
constexpr size_t kEvents = kBanks + 3 * SndDataFormat::kBankFileSize;
constexpr size_t kNames = kEvents + 2 * SndDataFormat::kEventMapSize;

bool ReadProject(const ByteBuffer& aBytes, SndProject& rProject, SndDataFault& rFault, bool bSwap = false)
{
    // The result is returned untouched, so a caller can check a refusal as well as a success. The
    // swap flag must match the order the bytes were written in.
    return rProject.Read(aBytes.data(), aBytes.size(), bSwap, rFault);
}

TEST(SndProjectReader, ReadsWhatTheWriterWrote)
{
    SndProject stProject;
    SndDataFault stFault;
    ASSERT_TRUE(ReadProject(GoodProject().Bytes(), stProject, stFault)) << stFault.szText;
    ASSERT_EQ(stProject.GetBankSets().size(), 2u);
    EXPECT_STREQ(stProject.GetBankSets()[1].szName, "w6_z01_n021");
    EXPECT_EQ(stProject.GetBankSets()[1].ulFirstBank, 0u);
    EXPECT_EQ(stProject.GetBankSets()[1].ulNbBanks, 3u);
    ASSERT_EQ(stProject.GetBanks().size(), 3u);
    EXPECT_STREQ(stProject.GetBanks()[1].szFileName, "voices/intro.bnk");
    ASSERT_EQ(stProject.GetEvents().size(), 2u);
    EXPECT_EQ(stProject.GetEvents()[1].ulEditorId, 0x10002u);
    EXPECT_EQ(stProject.GetEvents()[1].uwBank, 1u);
    EXPECT_EQ(stProject.GetEvents()[1].uwIndex, 3u);
    EXPECT_EQ(stProject.GetEvents()[0].fLength, 2.5f);
    EXPECT_EQ(stProject.GetEvents()[1].fLength, -1.0f);

    // Set names match without regard to case. An unknown set gives -1 because 0 is a valid index,
    // whereas an unknown event name gives editor id 0.
    EXPECT_EQ(stProject.FindBankSet("W6_Z01_N021"), 1);
    EXPECT_EQ(stProject.FindBankSet("w6_z01_n022"), -1);
    EXPECT_EQ(stProject.FindEditorId("door_open"), 0x10001u);
    EXPECT_EQ(stProject.FindEditorId("DOOR_OPEN"), 0x10001u);
    EXPECT_EQ(stProject.FindEditorId("door_shut"), 0u);
    // Handles carry their editor id until their bank is loaded.
    EXPECT_EQ(stProject.GetHandle(1)->a_ulWord[0], 0x10002u);
    EXPECT_EQ(stProject.GetHandle(1)->a_ulWord[1], 0u);
}

TEST(SndProjectReader, TheOtherByteOrderReadsTheSameWhenConverted)
{
    SndProject stLittle;
    SndProject stBig;
    SndDataFault stFault;
    ASSERT_TRUE(ReadProject(GoodProject().Bytes(), stLittle, stFault));
    // The same project is written big-endian and read with swapping on. Counts, 16-bit indices and
    // float lengths are then compared, because each width has to be swapped in its own way.
    ASSERT_TRUE(ReadProject(GoodProject().Bytes(SndByteOrder::Big), stBig, stFault, true)) << stFault.szText;
    EXPECT_EQ(stBig.GetBankSets()[1].ulNbBanks, stLittle.GetBankSets()[1].ulNbBanks);
    EXPECT_EQ(stBig.GetEvents()[1].ulEditorId, stLittle.GetEvents()[1].ulEditorId);
    EXPECT_EQ(stBig.GetEvents()[1].uwIndex, stLittle.GetEvents()[1].uwIndex);
    EXPECT_EQ(stBig.GetEvents()[0].fLength, stLittle.GetEvents()[0].fLength);
    // Unconverted, the other order is not version 18.6.
    EXPECT_FALSE(ReadProject(GoodProject().Bytes(SndByteOrder::Big), stBig, stFault));
    // stBig still held two events from the successful read above, so this also shows that a
    // refused read drops what an earlier one had loaded.
    EXPECT_TRUE(stBig.GetEvents().empty());
}

TEST(SndProjectReader, RefusesEveryFaultWithAReasonAndKeepsNothing)
{
    // One way to damage a good project. pfnBreak edits the bytes in place and may change their
    // number; szName labels a failing case in the output.
    struct Case {
        const char* szName;
        std::function<void(ByteBuffer&)> pfnBreak;
    };
    // Offsets here follow the record layouts: a set is a 64-byte name, then its first bank and its
    // bank count, 72 bytes in all; an event is 12 bytes, with its bank at byte 4 and its length at
    // byte 8. The length 0xC0000000 is -2.0f, which is refused although -1.0f is accepted, and
    // 0x7FC00000 is a NaN. Copying seven bytes of "global" includes the terminator, so the rest of
    // the old set name no longer counts.
    const Case a_stCases[] = {
        {"tag", [](ByteBuffer& a) { a[0] = 'X'; }},
        {"version 18.5", [](ByteBuffer& a) { a[6] = 5; }},
        {"empty", [](ByteBuffer& a) { a.clear(); }},
        {"truncated header", [](ByteBuffer& a) { a.resize(10); }},
        {"truncated table", [](ByteBuffer& a) { a.pop_back(); }},
        {"trailing byte", [](ByteBuffer& a) { a.push_back(0); }},
        {"huge set count", [](ByteBuffer& a) { PatchWord(a, 8, 0xFFFFFFFFu); }},
        {"huge name count", [](ByteBuffer& a) { PatchWord(a, 20, 0x40000000u); }},
        {"set name unterminated", [](ByteBuffer& a) { std::memset(a.data() + kSets, 'a', 64); }},
        {"set name empty", [](ByteBuffer& a) { std::memset(a.data() + kSets, 0, 64); }},
        {"set beyond the banks", [](ByteBuffer& a) { PatchWord(a, kSets + 64 + 4, 4); }},
        {"set range wraps", [](ByteBuffer& a) {
             // First bank 0xFFFFFFFF plus a count of 2 is 1 in 32-bit arithmetic, which would look
             // like a range inside the three banks. The check must not be made on the wrapped sum.
             PatchWord(a, kSets + 64, 0xFFFFFFFFu);
             PatchWord(a, kSets + 68, 2);
         }},
        {"set given twice", [](ByteBuffer& a) { std::memcpy(a.data() + kSets + 72, "global\0", 7); }},
        {"bank name unterminated", [](ByteBuffer& a) { std::memset(a.data() + kBanks, 'b', 72); }},
        {"bank name absolute", [](ByteBuffer& a) { std::memcpy(a.data() + kBanks, "/etc/x.bnk", 11); }},
        {"bank name climbs", [](ByteBuffer& a) { std::memcpy(a.data() + kBanks, "a/../../x.bnk", 14); }},
        {"bank name empty", [](ByteBuffer& a) { a[kBanks] = 0; }},
        {"event in no bank", [](ByteBuffer& a) { a[kEvents + 4] = 3; }},
        {"editor id twice", [](ByteBuffer& a) { PatchWord(a, kEvents + 12, 0x10001); }},
        {"length not a number", [](ByteBuffer& a) { PatchWord(a, kEvents + 8, 0x7FC00000u); }},
        {"length negative", [](ByteBuffer& a) { PatchWord(a, kEvents + 8, 0xC0000000u); }},
        {"event name unterminated", [](ByteBuffer& a) { std::memset(a.data() + kNames + 4, 'n', 65); }},
        {"name of no event", [](ByteBuffer& a) { PatchWord(a, kNames, 0x99); }},
    };
    for (const Case& rCase : a_stCases) {
        // Fresh bytes for each case keep one fault from hiding another.
        ByteBuffer aBytes = GoodProject().Bytes();
        rCase.pfnBreak(aBytes);
        SndProject stProject;
        SndDataFault stFault;
        EXPECT_FALSE(ReadProject(aBytes, stProject, stFault)) << rCase.szName;
        EXPECT_NE(stFault.szText[0], '\0') << rCase.szName;
        // A refusal must leave no partial tables, even when the fault sits in the last table and
        // the banks and events before it were well formed.
        EXPECT_TRUE(stProject.GetBanks().empty() && stProject.GetEvents().empty()) << rCase.szName;
    }
}

// ---------------------------------------------------------------------------
// Banks

SndBankWriter GoodBank()
{
    // The order of the samples fixes their resource index: PCM is 0, IMA 1, the stream 2 and the
    // silence 3. The fault table addresses them by these indices, not by their ids 7 to 10.
    SndBankWriter stWriter;
    SndSampleSpec stPcm;
    stPcm.ulId = 7;
    stPcm.ulDecodedLength = 4;
    // Four 16-bit mono frames, so eight bytes, which places the next sample's data at offset 8.
    stPcm.aData = {1, 0, 2, 0, 3, 0, 4, 0};
    stWriter.AddSample(stPcm);
    SndSampleSpec stIma;
    stIma.ulId = 8;
    stIma.ulCompression = SAMPLE_IMAADPCM;
    stIma.ulNbChannels = 2;
    // A stereo block spends 8 bytes on its two headers, leaving 56 bytes, or seven whole 8-byte
    // groups. The data is exactly one such block.
    stIma.ulImaBlockSize = 64;
    stIma.aData.assign(64, 0);
    stWriter.AddSample(stIma);
    SndSampleSpec stStream;
    stStream.ulId = 9;
    stStream.ulCompression = SAMPLE_OGG;
    // A streamed sample names a file instead of carrying data, so it adds nothing to the bank's
    // data size.
    stStream.strStreamFile = "music/theme.ogg";
    stStream.ulStreamSize = 1000;
    stWriter.AddSample(stStream);
    stWriter.AddSilence(10, 44100);
    stWriter.AddPlayEvent(0x10001, 7);
    stWriter.AddPlayEvent(0x10002, 9, true, -3.0f, 1.5f);
    return stWriter;
}

// The resource table follows the header and the two event records, so the factor 2 must match the
// AddPlayEvent calls in GoodBank.
constexpr size_t kResources = SndDataFormat::kBankHeaderSize + 2 * SndDataFormat::kEventSize;
constexpr size_t Resource(size_t ulResource, size_t ulWord)
{
    // Turns a resource index and a word index into a byte offset. Word 21 of a resource, for
    // example, lies 84 bytes into its record.
    return kResources + ulResource * SndDataFormat::kResourceSize + 4 * ulWord;
}
// Works like Resource, for event records of 108 bytes: Event(1, 2) is 108 + 8 = 116 bytes past the
// header.
constexpr size_t Event(size_t ulEvent, size_t ulWord) { return SndDataFormat::kBankHeaderSize + ulEvent * 108 + 4 * ulWord; }

// The bank's bytes in a buffer aligned for its words, as the loader keeps them.
struct AlignedBank {
    // The word count is rounded up, so 5 bytes take 2 words. ulSize keeps the exact byte count,
    // without which a missing or extra byte at the end would be hidden by the padding.
    explicit AlignedBank(const ByteBuffer& aBytes) : aWords((aBytes.size() + 3) / 4), ulSize(aBytes.size())
    {
        std::memcpy(aWords.data(), aBytes.data(), aBytes.size());
    }
    bool Read(SndBankImage& rImage, SndDataFault& rFault, bool bSwap = false)
    {
        // The image gets a writable pointer into aWords. The tests declare the AlignedBank before
        // the image, so the buffer is destroyed after it.
        return rImage.Read(reinterpret_cast<uint8_t*>(aWords.data()), ulSize, bSwap, rFault);
    }
    std::vector<uint32_t> aWords;
    size_t ulSize;
};

TEST(SndBankReader, ReadsWhatTheWriterWroteInEitherByteOrder)
{
    for (const bool bBig : {false, true}) {
        AlignedBank stBank(GoodBank().Bytes(bBig ? SndByteOrder::Big : SndByteOrder::Little));
        SndBankImage stImage;
        SndDataFault stFault;
        ASSERT_TRUE(stBank.Read(stImage, stFault, bBig)) << stFault.szText;
        ASSERT_EQ(stImage.GetNbEvents(), 2u);
        ASSERT_EQ(stImage.GetNbResources(), 4u);
        // The 8 PCM bytes plus the 64 IMA bytes; the stream and the silence hold no data.
        EXPECT_EQ(stImage.GetDataSize(), 72u);
        EXPECT_EQ(stImage.GetEvents()[1].a_ulWord[0], 0x10002u);
        // Floats are kept as raw words in the record, so the bit pattern is compared rather than a
        // converted value.
        EXPECT_EQ(stImage.GetEvents()[1].a_ulWord[4], std::bit_cast<uint32_t>(-3.0f));
        const uint32_t* a_ulIma = stImage.GetResources()[1].a_ulWord;
        EXPECT_EQ(a_ulIma[SndSampleDisk::kDataOffset], 8u);
        EXPECT_EQ(a_ulIma[SndDataFormat::kImaBlockSizeWord], 64u);
        EXPECT_EQ(a_ulIma[SndSampleDisk::kNbChannels], 2u);
        // The name is text inside a record of words. It has to read the same in both orders, so
        // its bytes must not end up swapped along with the words around it.
        EXPECT_STREQ(reinterpret_cast<const char*>(stImage.GetResources()[2].a_ulWord) + SndSampleDisk::kFileNameByte,
                     "music/theme.ogg");
        EXPECT_EQ(stImage.GetResources()[3].a_ulWord[SndDataFormat::kSilenceLengthWord], 44100u);
        // Byte 2 of the data is the low byte of the second PCM sample, and it comes back as it was
        // given whichever order the bank is in.
        EXPECT_EQ(stImage.GetData()[2], 2u);
    }
}

TEST(SndBankReader, RefusesEveryFaultWithAReason)
{
    namespace W = SndSampleDisk;
    struct Case {
        const char* szName;
        std::function<void(ByteBuffer&)> pfnBreak;
    };
    // The data cases work against a total of 72 bytes: IMA data at 8 with size 65 ends at 73, and
    // PCM data at 70 with size 8 ends at 78. Offset 0xFFFFFFFC plus 8 wraps to 4, so a 32-bit sum
    // would miss it. A stereo IMA block of 36 leaves 28 bytes after the headers, which is not a
    // multiple of 8.
    const Case a_stCases[] = {
        {"tag", [](ByteBuffer& a) { a[3] = 'P'; }},
        {"version 17.6", [](ByteBuffer& a) { a[12] = 17; }},
        {"truncated header", [](ByteBuffer& a) { a.resize(12); }},
        {"truncated data", [](ByteBuffer& a) { a.pop_back(); }},
        {"trailing byte", [](ByteBuffer& a) { a.push_back(0); }},
        {"huge event count", [](ByteBuffer& a) { PatchWord(a, 4, 0xFFFFFFFFu); }},
        {"data size beyond the file", [](ByteBuffer& a) { PatchWord(a, 16, 0xFFFFFFF0u); }},
        {"event type 0", [](ByteBuffer& a) { PatchWord(a, Event(0, 1), 0); }},
        {"event type 12", [](ByteBuffer& a) { PatchWord(a, Event(0, 1), 12); }},
        {"event plays no resource", [](ByteBuffer& a) { PatchWord(a, Event(1, 2), 99); }},
        {"resource type 0", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kType), 0); }},
        {"resource type 9", [](ByteBuffer& a) { PatchWord(a, Resource(3, W::kType), 9); }},
        {"resource id twice", [](ByteBuffer& a) { PatchWord(a, Resource(1, W::kId), 7); }},
        {"compression 0", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kZip), 0); }},
        {"compression 5", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kZip), 5); }},
        {"rate 0", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kFrequency), 0); }},
        {"rate 1 MHz", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kFrequency), 1000000); }},
        {"12 bits", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kBitsPerSample), 12); }},
        {"8-bit IMA", [](ByteBuffer& a) { PatchWord(a, Resource(1, W::kBitsPerSample), 8); }},
        {"4-bit PCM", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kBitsPerSample), 4); }},
        {"8-bit Ogg", [](ByteBuffer& a) { PatchWord(a, Resource(2, W::kBitsPerSample), 8); }},
        {"no channel", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kNbChannels), 0); }},
        {"three channels", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kNbChannels), 3); }},
        {"IMA block 0", [](ByteBuffer& a) { PatchWord(a, Resource(1, 16), 0); }},
        {"IMA block of headers only", [](ByteBuffer& a) { PatchWord(a, Resource(1, 16), 8); }},
        {"IMA block not whole groups", [](ByteBuffer& a) { PatchWord(a, Resource(1, 16), 36); }},
        {"stream name unterminated", [](ByteBuffer& a) { std::memset(a.data() + Resource(2, 21), 'x', 72); }},
        {"stream name absolute", [](ByteBuffer& a) { std::memcpy(a.data() + Resource(2, 21), "/etc/passwd", 12); }},
        {"stream name climbs", [](ByteBuffer& a) { std::memcpy(a.data() + Resource(2, 21), "..\\x.ogg", 9); }},
        {"data past the end", [](ByteBuffer& a) { PatchWord(a, Resource(1, W::kDataSize), 65); }},
        {"offset past the end", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kDataOffset), 70); }},
        {"offset wraps", [](ByteBuffer& a) { PatchWord(a, Resource(0, W::kDataOffset), 0xFFFFFFFCu); }},
        {"loop extension past the end", [](ByteBuffer& a) {
             // The IMA data already ends at the last byte of the bank, so an extension of 1 on a
             // looping sample is enough to pass it.
             PatchWord(a, Resource(1, W::kLoop), 1);
             PatchWord(a, Resource(1, W::kLoopSizeExtension), 1);
         }},
    };
    for (const Case& rCase : a_stCases) {
        ByteBuffer aBytes = GoodBank().Bytes();
        rCase.pfnBreak(aBytes);
        // Built after the damage, so that its size follows cases that shorten or lengthen the
        // bytes.
        AlignedBank stBank(aBytes);
        SndBankImage stImage;
        SndDataFault stFault;
        EXPECT_FALSE(stBank.Read(stImage, stFault)) << rCase.szName;
        EXPECT_NE(stFault.szText[0], '\0') << rCase.szName;
    }
}

TEST(SndBankReader, KeepsResourcesOfTypesItDoesNotPlay)
{
    SndBankWriter stWriter = GoodBank();
    // These types are accepted and counted but not checked as samples: apart from id and type
    // their records are zero, and a zero rate or channel count would be refused in a sample.
    for (const uint32_t ulType : {2u, TYPE_SWITCH, 4u, TYPE_THEME, TYPE_MULTITRACK, TYPE_MULTILAYER}) {
        _SND_tdstBlockResourceDisk stOther{};
        // Ids from 100 up stay clear of 7 to 10 and differ by type, since a repeated id makes the
        // reader refuse the bank.
        stOther.a_ulWord[0] = 100 + ulType;
        stOther.a_ulWord[1] = ulType;
        stWriter.AddResource(stOther);
    }
    AlignedBank stBank(stWriter.Bytes());
    SndBankImage stImage;
    SndDataFault stFault;
    EXPECT_TRUE(stBank.Read(stImage, stFault)) << stFault.szText;
    // The four resources of GoodBank plus the six added here.
    EXPECT_EQ(stImage.GetNbResources(), 10u);
}

} // namespace
