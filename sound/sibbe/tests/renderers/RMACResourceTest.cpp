/*
 * Builds sample records in the disk layout, sends them through the renderer's LoadResource,
 * PrepareResource or ConvertRes, and compares the memory record that comes out. SampleRecord gives
 * a good record, and each test changes one aspect of it, such as its compression, loop flag,
 * stream flag or file name. Failures show up in two ways, as a return value and as entries that
 * SndReports::Take hands over, so the tests look at both. The last test puts its queries to the
 * converted memory record and then repeats them with a null pointer.
 */
#include "support/RendererFixture.h"

#include <sibbe/SndBankRecords.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace W = SndSampleDisk;

// A sample record as a bank holds it: every word distinct, then the sample's
// fields.
_SND_tdstBlockResourceDisk SampleRecord(uint32_t ulZip, bool bTool, bool bLoop, bool bStream)
{
    _SND_tdstBlockResourceDisk stRecord{};
    // The numbered fill shows which disk word a memory field came from: ulDiskWord5 must arrive as
    // 1005 and ulDiskWord16 as 1016. A copy from the wrong word would give another number, where a
    // zeroed record would hide it.
    for (uint32_t k = 0; k < _SND_tdstBlockResourceDisk::kWordCount; ++k)
        stRecord.a_ulWord[k] = 1000 + k;
    stRecord.a_ulWord[W::kId] = 0x2A;
    stRecord.a_ulWord[W::kType] = TYPE_SAMPLE;
    stRecord.a_ulWord[W::kDataOffset] = 64;
    stRecord.a_ulWord[W::kStream] = bStream;
    stRecord.a_ulWord[W::kLoop] = bLoop;
    stRecord.a_ulWord[W::kTool] = bTool;
    // The sizes agree with each other: 88200 frames * 2 channels * 2 bytes = 352800 bytes, which
    // is two seconds at 44100 Hz. The loop extension is 22050 frames, so 22050 * 4 = 88200 bytes.
    stRecord.a_ulWord[W::kDecodedLength] = 88200;
    stRecord.a_ulWord[W::kDataSize] = 352800;
    stRecord.a_ulWord[W::kLoopLengthExtension] = 22050;
    stRecord.a_ulWord[W::kLoopSizeExtension] = 88200;
    stRecord.a_ulWord[W::kFrequency] = 44100;
    stRecord.a_ulWord[W::kBitsPerSample] = 16;
    stRecord.a_ulWord[W::kNbChannels] = 2;
    stRecord.a_ulWord[W::kZip] = ulZip;
    return stRecord;
}

void SetFileName(_SND_tdstBlockResourceDisk& stRecord, const std::string& strName)
{
    // kFileNameByte is an offset in bytes, so the word array is cast to char* before it is added.
    char* pName = reinterpret_cast<char*>(stRecord.a_ulWord) + W::kFileNameByte;
    // Clearing the field first removes the numbered fill and terminates any shorter name. A name
    // of kFileNameSize characters or more fills the whole field and leaves no terminator, which
    // the unterminated name test relies on.
    std::memset(pName, 0, W::kFileNameSize);
    std::memcpy(pName, strName.data(), std::min<size_t>(strName.size(), W::kFileNameSize));
}

using RMACResourceTest = RendererFixture;

TEST_F(RMACResourceTest, AMemorySampleBecomesAToolSampleInsideItsBanksData)
{
    uint8_t aBankData[256] = {};
    auto stDisk = SampleRecord(SAMPLE_PCM, false, false, false);
    _SND_tdstBlockResourceMem stMem{};
    // The name starts as garbage so that the empty string expected below proves the load wrote it.
    // With a zeroed record the check would pass even if the name were left alone.
    std::memset(stMem.szFileName, 'x', sizeof(stMem.szFileName));

    const int32_t lFirst = m_pRenderer->LoadResource(&stDisk, &stMem, aBankData);
    EXPECT_GE(lFirst, 0);
    // The load changes the disk record as well as the memory record: kTool went in as 0.
    EXPECT_EQ(stDisk.a_ulWord[W::kTool], 1u) << "later loads see a tool sample";

    EXPECT_EQ(stMem.Id, 0x2Au);
    EXPECT_EQ(stMem.eType, TYPE_SAMPLE);
    EXPECT_EQ(stMem.ulDiskWord5, 1005u);
    EXPECT_EQ(stMem.a_ulDiskWord6[0], 1006u);
    EXPECT_EQ(stMem.a_ulDiskWord6[1], 1007u);
    EXPECT_EQ(stMem.a_ulDiskWord6[2], 1008u);
    EXPECT_EQ(stMem.bLoop, 0u);
    EXPECT_EQ(stMem.bTool, 1u);
    EXPECT_EQ(stMem.ulDataSize, 352800u);
    EXPECT_EQ(stMem.ulDecodedLength, 88200u);
    EXPECT_EQ(stMem.ulFrequency, 44100u);
    EXPECT_EQ(stMem.ulBitsPerSample, 16u);
    EXPECT_EQ(stMem.ulNbChannels, 2u);
    EXPECT_EQ(stMem.bStream, 0u);
    // The address is the bank's base plus kDataOffset, here 64. Only the pointer is compared; the
    // buffer has 256 bytes although the record claims 352800.
    EXPECT_EQ(stMem.pData, aBankData + 64);
    EXPECT_STREQ(stMem.szFileName, "");
    EXPECT_EQ(stMem.ulDiskWord16, 1016u);
    // Without the loop flag the extension words are ignored, so the looped size and length equal
    // the plain ones.
    EXPECT_EQ(stMem.ulLoopedDataSize, 352800u);
    EXPECT_EQ(stMem.ulLoopedLength, 88200u);
    EXPECT_EQ(stMem.eZip, SAMPLE_PCM);
    EXPECT_TRUE(SndReports::Take().empty());

    EXPECT_EQ(m_pRenderer->LoadResource(&stDisk, &stMem, aBankData), lFirst + 1) << "loads are counted";
    m_pRenderer->ReleaseResource(&stMem);
    // One release clears the type, even though the record was loaded twice.
    EXPECT_EQ(stMem.eType, 0u);
}

TEST_F(RMACResourceTest, LoopedSamplesAddTheirLoopExtensions)
{
    auto stDisk = SampleRecord(SAMPLE_OGG, true, true, false);
    _SND_tdstBlockResourceMem stMem{};
    ASSERT_TRUE(m_pRenderer->PrepareResource(&stDisk, &stMem, nullptr));
    EXPECT_EQ(stMem.bLoop, 1u);
    // 352800 + 88200 = 441000 bytes, and 88200 + 22050 = 110250 frames. The plain size and length
    // fields are not what grows.
    EXPECT_EQ(stMem.ulLoopedDataSize, 352800u + 88200u);
    EXPECT_EQ(stMem.ulLoopedLength, 88200u + 22050u);
    EXPECT_EQ(stMem.pData, nullptr) << "no bank data, no address";
    // The duration is in 16.16 fixed point seconds and includes the loop extension: 110250 / 44100
    // = 2.5, and 2.5 * 65536 = 163840.
    EXPECT_EQ(m_pRmac->GetResourceDuration(&stMem), 65536 * 5 / 2);
}

TEST_F(RMACResourceTest, AStreamedSampleKeepsItsFileNameAndOffset)
{
    uint8_t aBankData[128] = {};
    auto stDisk = SampleRecord(SAMPLE_IMAADPCM, true, false, true);
    // 71 characters: the longest name that ends inside its 72 bytes.
    const std::string strName = "streams/" + std::string(59, 'n') + ".wav";
    // 8 + 59 + 4 characters. The check keeps the test on the boundary if the name is ever edited.
    ASSERT_EQ(strName.size(), 71u);
    SetFileName(stDisk, strName);
    _SND_tdstBlockResourceMem stMem{};
    ASSERT_GE(m_pRenderer->LoadResource(&stDisk, &stMem, aBankData), 0);
    EXPECT_EQ(stMem.bStream, 1u);
    EXPECT_EQ(std::string(stMem.szFileName), strName);
    // The offset stays a plain number instead of becoming an address, although bank data was
    // passed in.
    EXPECT_EQ(stMem.ulDataOffset, 64u);
    EXPECT_EQ(stMem.pData, nullptr) << "a streamed sample has no data in the bank";
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(RMACResourceTest, AnUnterminatedFileNameFailsTheLoad)
{
    auto stDisk = SampleRecord(SAMPLE_PCM, true, false, true);
    // 72 characters take up the whole field, one more than the longest name accepted above.
    SetFileName(stDisk, std::string(72, 'n'));
    _SND_tdstBlockResourceMem stMem{};
    EXPECT_EQ(m_pRenderer->LoadResource(&stDisk, &stMem, nullptr), -1);
    EXPECT_EQ(stMem.eType, 0u) << "nothing was filled";

    // Converting it directly still gives a bounded, terminated name.
    m_pRenderer->ConvertRes(&stDisk, &stMem, nullptr);
    // The last of the 72 characters gives way to the terminator.
    EXPECT_EQ(std::string(stMem.szFileName), std::string(71, 'n'));
}

TEST_F(RMACResourceTest, ToolSamplesOfAnUnloadableCompressionAreReported)
{
    // ConvertRes accepts this same record without a report, as the third row of the table in the
    // next test shows. The refusal therefore belongs to the load path and not to the conversion.
    auto stDisk = SampleRecord(SAMPLE_ADPCM, true, false, false);
    _SND_tdstBlockResourceMem stMem{};
    EXPECT_EQ(m_pRenderer->LoadResource(&stDisk, &stMem, nullptr), -1);
    const std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].lCode, 24);
    EXPECT_EQ(aReports[0].lLevel, 3);
    EXPECT_EQ(aReports[0].strText, "Invalid compression used in sample resource 0x2a (MAc only support loading PCM, "
                                   "IMA-ADPCM and OggVorbis)");
}

TEST_F(RMACResourceTest, ConvertingChecksTypeAndCompression)
{
    struct Case {
        uint32_t ulType;
        uint32_t ulZip;
        bool bTool;
        std::vector<std::string> aChecks;
    };
    // A record that is not a tool must be PCM, and the compression must also be a known one. The
    // two checks are independent: 9 without the tool flag fails both, in this order, while 9 with
    // the flag fails only the second.
    const Case aCases[] = {
        {TYPE_SAMPLE, SAMPLE_PCM, false, {}},
        {TYPE_SAMPLE, SAMPLE_ADPCM, false, {"Mac only support PCM hardware sample"}},
        {TYPE_SAMPLE, SAMPLE_ADPCM, true, {}},
        {TYPE_SAMPLE, 9, true, {"Invalid sample resource type."}},
        {TYPE_SAMPLE, 9, false, {"Mac only support PCM hardware sample", "Invalid sample resource type."}},
        {TYPE_THEME, SAMPLE_PCM, true, {"Invalid resource type."}},
    };
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(std::to_string(stCase.ulType) + "/" + std::to_string(stCase.ulZip));
        auto stDisk = SampleRecord(stCase.ulZip, stCase.bTool, false, false);
        stDisk.a_ulWord[W::kType] = stCase.ulType;
        _SND_tdstBlockResourceMem stMem{};
        m_pRenderer->ConvertRes(&stDisk, &stMem, nullptr);
        // The checks only report. The flag is set for each row, including those that fail.
        EXPECT_EQ(stMem.bTool, 1u);
        const std::vector<SndReport> aReports = SndReports::Take();
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(aReports.size(), stCase.aChecks.size());
        for (size_t i = 0; i < aReports.size(); ++i)
            EXPECT_EQ(aReports[i].strText, stCase.aChecks[i]);
    }
}

TEST_F(RMACResourceTest, SampleQueriesReadTheMemoryRecord)
{
    auto stDisk = SampleRecord(SAMPLE_PCM, true, true, false);
    _SND_tdstBlockResourceMem stMem{};
    ASSERT_TRUE(m_pRenderer->PrepareResource(&stDisk, &stMem, nullptr));

    SndResOutputFormat stFormat{};
    m_pRmac->GetResOutputFormat(&stMem, &stFormat);
    EXPECT_EQ(stFormat.ulBitsPerSample, 16u);
    EXPECT_EQ(stFormat.ulNbChannels, 2u);
    EXPECT_EQ(stFormat.ulFrequency, 44100u);
    // The data size leaves out the loop extension even for this looped sample: 352800, not 441000.
    EXPECT_EQ(m_pRmac->GetResourceDataSize(&stMem), 352800u);
    EXPECT_EQ(m_pRmac->IsResourceLooped(&stMem), 1u);
    EXPECT_EQ(m_pRmac->GetResourceChannelCount(&stMem), 2u);
    EXPECT_EQ(m_pRmac->IsToolResource(&stMem), 1u);
    EXPECT_TRUE(SndReports::Take().empty());

    // Conversion always sets this flag in these tests, so it is cleared by hand to reach the
    // query's own check.
    stMem.bTool = 0;
    EXPECT_EQ(m_pRmac->IsToolResource(&stMem), 0u);
    std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].strExpression, "pstSampleMem->bTool");
    EXPECT_EQ(aReports[0].strText, "Samples should have been converted to tool by RMAC::ConvertRes");

    // Minus one second in 16.16 fixed point marks an invalid resource, since 0 could be a real
    // duration.
    EXPECT_EQ(m_pRmac->GetResourceDuration(nullptr), -65536);
    m_pRmac->GetResOutputFormat(nullptr, &stFormat);
    EXPECT_EQ(m_pRmac->GetResourceDataSize(nullptr), 0u);
    EXPECT_EQ(m_pRmac->IsResourceLooped(nullptr), 0u);
    EXPECT_EQ(m_pRmac->GetResourceChannelCount(nullptr), 0u);
    EXPECT_EQ(m_pRmac->IsToolResource(nullptr), 0u);
    aReports = SndReports::Take();
    // The texts stand in the order of the six null calls above, so moving a call means moving its
    // text.
    const char* aTexts[] = {"Invalid ressource.", "GetResOutputFormat : Invalid Pointer", "Invalid pointer.",
                            "Invalid pointer.",   "Invalid ressource.",                   "Invalid block res mem pointer."};
    ASSERT_EQ(aReports.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(aReports[i].strText, aTexts[i]);
}

} // namespace
