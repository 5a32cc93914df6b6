/*
 * Tests the byte-order conversion of event and resource records by viewing each record as an array
 * of 32-bit words. HostRecord fills a record with recognisable words, ForeignRecord reverses them
 * all, and ExpectConvertsWords runs a converter in both directions against the set of words that
 * ought to change. The word sets in the tests therefore spell out the expected layout for each
 * type. SndReports captures the converters' assertions, so a test can demand either silence or a
 * particular check.
 */
#include "support/SndReports.h"

#include <sibbe/SndConvert.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// For example, 0xA0B0C001 becomes 0x01C0B0A0.
uint32_t Reversed(uint32_t ulWord) { return __builtin_bswap32(ulWord); }

// A distinct value for every word, with four different bytes.
uint32_t WordValue(uint32_t ulIndex) { return 0xA0B0C000u + ulIndex; }

// A record as the host sees it: word k holds WordValue(k), except the given
// type words.
template <typename Record>
Record HostRecord(std::initializer_list<std::pair<uint32_t, uint32_t>> aTypes)
{
    Record stRecord{};
    for (uint32_t k = 0; k < Record::kWordCount; ++k)
        stRecord.a_ulWord[k] = WordValue(k);
    // The given words are written after the fill and replace it, so {1, type} puts the type where
    // the converters look for it.
    for (const auto& [ulWord, ulValue] : aTypes)
        stRecord.a_ulWord[ulWord] = ulValue;
    return stRecord;
}

// The record as a host of the other byte order reads it from the file.
template <typename Record>
Record ForeignRecord(const Record& stHost)
{
    Record stForeign = stHost;
    for (uint32_t& ulWord : stForeign.a_ulWord)
        ulWord = Reversed(ulWord);
    return stForeign;
}

// Both ends are included: Range(6, 9) is words 6, 7, 8 and 9. A first word above the last gives an
// empty set.
std::set<uint32_t> Range(uint32_t ulFirst, uint32_t ulLast)
{
    std::set<uint32_t> aWords;
    for (uint32_t k = ulFirst; k <= ulLast; ++k)
        aWords.insert(k);
    return aWords;
}

// The first set is taken by value and extended, so the caller's own set stays as it was.
std::set<uint32_t> Union(std::set<uint32_t> aWords, const std::set<uint32_t>& aMore)
{
    aWords.insert(aMore.begin(), aMore.end());
    return aWords;
}

// Converting from file order restores exactly the listed words; converting
// the host record to file order reverses exactly those.
template <typename Record, typename Convert>
void ExpectConvertsWords(const Record& stHost, const std::set<uint32_t>& aListed, Convert convert)
{
    // Every word starts out reversed, so a word the converter leaves alone must still be reversed
    // afterwards. This catches words converted by mistake as well as those missed.
    Record stRecord = ForeignRecord(stHost);
    convert(&stRecord, SND_C_CONVERT_FILE_TO_HOST);
    for (uint32_t k = 0; k < Record::kWordCount; ++k) {
        const uint32_t ulExpected = aListed.count(k) ? stHost.a_ulWord[k] : Reversed(stHost.a_ulWord[k]);
        EXPECT_EQ(stRecord.a_ulWord[k], ulExpected) << "file to host, word " << k;
    }

    // This direction starts from host order, so the type must be read before its word is reversed;
    // in the other direction it is usable only after.
    stRecord = stHost;
    convert(&stRecord, SND_C_CONVERT_HOST_TO_FILE);
    for (uint32_t k = 0; k < Record::kWordCount; ++k) {
        const uint32_t ulExpected = aListed.count(k) ? Reversed(stHost.a_ulWord[k]) : stHost.a_ulWord[k];
        EXPECT_EQ(stRecord.a_ulWord[k], ulExpected) << "host to file, word " << k;
    }
}

// The report list is shared by the whole process, so it is emptied around each test to keep one
// test's reports out of another's counts.
class SndConvertTest : public ::testing::Test {
protected:
    void SetUp() override { SndReports::Clear(); }
    void TearDown() override { SndReports::Clear(); }
};

TEST_F(SndConvertTest, EventsConvertTheirCommonWordsAndTheUnionOfTheirType)
{
    // ulUnionWords is the number of words converted from word 2 on, where the part that depends on
    // the type begins.
    struct Case {
        uint32_t ulType;
        uint32_t ulUnionWords;
    };
    const Case aCases[] = {{1, 9}, {EVT_SON_STOP, 3}, {EVT_SON_STOP_ALL, 2}, {4, 6},  {5, 10}, {6, 10},
                           {7, 10}, {EVT_SON_EFFET, 1}, {9, 10}, {EVT_SON_CHANGE_VOLUME, 6}, {11, 5}};
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(stCase.ulType);
        const auto stHost = HostRecord<_SND_tdstBlockEvent>({{1, stCase.ulType}});
        // Type 1 has 9 union words, so words 2 to 10 are listed and word 11 must stay untouched.
        // The largest count, 10, ends at word 11, just before the common words resume at 12.
        const std::set<uint32_t> aListed = Union(Union(Range(0, 1), Range(12, 26)), Range(2, 1 + stCase.ulUnionWords));
        ExpectConvertsWords(stHost, aListed, &SND_fn_vConvertEvent);
    }
    // A known type must not raise a check in either direction.
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndConvertTest, EventsOfUnknownTypeKeepTheirUnionAndAreChecked)
{
    for (const uint32_t ulType : {0u, 12u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(ulType);
        const auto stHost = HostRecord<_SND_tdstBlockEvent>({{1, ulType}});
        // Words 2 to 11 are missing from the set, so they must come through unchanged while the
        // common words are still converted.
        ExpectConvertsWords(stHost, Union(Range(0, 1), Range(12, 26)), &SND_fn_vConvertEvent);
        const std::vector<SndReport> aReports = SndReports::Take();
        // ExpectConvertsWords converts twice, once each way, and each conversion must raise
        // exactly one check.
        ASSERT_EQ(aReports.size(), 2u);
        EXPECT_TRUE(SndReports::HasCheck(aReports, "Invalid sound event type."));
        EXPECT_EQ(aReports[0].strFile, "sndconvert");
    }
}

TEST_F(SndConvertTest, ResourcesConvertTheirCommonWordsAndTheUnionOfTheirType)
{
    // The union is a set here, not a count, because a sample's converted words are not contiguous.
    struct Case {
        uint32_t ulType;
        std::set<uint32_t> aUnion;
    };
    // Samples skip words 21 to 38, which hold the file name bytes checked in a later test.
    const Case aCases[] = {
        {TYPE_SAMPLE, Union(Range(6, 20), Range(39, 40))},
        {2, Range(6, 12)},
        {TYPE_SWITCH, Range(6, 9)},
        {4, Range(6, 9)},
        {TYPE_THEME, Range(6, 18)},
        {TYPE_MULTILAYER, {6}},
        {TYPE_SILENCE, {6}},
    };
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(stCase.ulType);
        const auto stHost = HostRecord<_SND_tdstBlockResourceDisk>({{1, stCase.ulType}});
        // Words 0 to 5 are common to all resource types; the union starts at word 6.
        ExpectConvertsWords(stHost, Union(Range(0, 5), stCase.aUnion), &SND_fn_vConvertResource);
    }
    EXPECT_TRUE(SndReports::Take().empty());
}

// Word 11 selects which later word is converted, so like the type it has to be examined in host
// order, whichever way the record is going.
TEST_F(SndConvertTest, MultitracksConvertWord12OrWord30ByTheirWord11)
{
    const std::set<uint32_t> aAlways = Union(Union(Range(0, 5), Range(6, 11)), Range(31, 33));
    // With word 11 at 0, word 12 is converted and word 30 must stay as it is; with 2 below, the
    // roles are swapped.
    const auto stFirst = HostRecord<_SND_tdstBlockResourceDisk>({{1, TYPE_MULTITRACK}, {11, 0}});
    ExpectConvertsWords(stFirst, Union(aAlways, {12}), &SND_fn_vConvertResource);
    const auto stSecond = HostRecord<_SND_tdstBlockResourceDisk>({{1, TYPE_MULTITRACK}, {11, 2}});
    ExpectConvertsWords(stSecond, Union(aAlways, {30}), &SND_fn_vConvertResource);
}

TEST_F(SndConvertTest, ResourcesOfUnknownTypeConvertOnlyTheirCommonWords)
{
    for (const uint32_t ulType : {0u, 9u}) {
        SCOPED_TRACE(ulType);
        const auto stHost = HostRecord<_SND_tdstBlockResourceDisk>({{1, ulType}});
        ExpectConvertsWords(stHost, Range(0, 5), &SND_fn_vConvertResource);
        // Take empties the list, so the second type can't pass on the first one's report.
        EXPECT_TRUE(SndReports::HasCheck(SndReports::Take(), "Invalid sound event type."));
    }
}

// Text has no byte order: reversing its words would scramble the characters in groups of four.
TEST_F(SndConvertTest, SampleFileNameBytesAreLeftAlone)
{
    auto stHost = HostRecord<_SND_tdstBlockResourceDisk>({{1, TYPE_SAMPLE}});
    const char szName[] = "music/theme_loop.ogg";
    unsigned char* pBytes = reinterpret_cast<unsigned char*>(stHost.a_ulWord);
    // Bytes 84 to 155 are words 21 to 38, as 84 / 4 = 21 and (84 + 72) / 4 = 39. Clearing them
    // first leaves known bytes after the name.
    std::memset(pBytes + 84, 0, 72);
    std::memcpy(pBytes + 84, szName, sizeof(szName));

    _SND_tdstBlockResourceDisk stRecord = stHost;
    SND_fn_vConvertResource(&stRecord, SND_C_CONVERT_FILE_TO_HOST);
    // The name was never reversed on input, so it must match byte for byte even though the words
    // around it were converted.
    EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(stRecord.a_ulWord) + 84, pBytes + 84, 72), 0);
}

// Mixed types in one list show that the converter picks the layout for each record, not once for
// the list.
TEST_F(SndConvertTest, ListsConvertEveryRecordAndRoundTrip)
{
    std::vector<_SND_tdstBlockEvent> aEvents = {HostRecord<_SND_tdstBlockEvent>({{1, 1}}),
                                                HostRecord<_SND_tdstBlockEvent>({{1, EVT_SON_STOP}}),
                                                HostRecord<_SND_tdstBlockEvent>({{1, 11}})};
    std::vector<_SND_tdstBlockEvent> aFile;
    for (const auto& stEvent : aEvents)
        aFile.push_back(ForeignRecord(stEvent));
    // Kept so that converting there and back can be compared with the bytes the list started from.
    const std::vector<_SND_tdstBlockEvent> aOriginal = aFile;

    SND_fn_vConvertEventList(aFile.data(), 3, SND_C_CONVERT_FILE_TO_HOST);
    // The type word is enough to show that a record was reached; the per-type tests cover the
    // other words.
    for (size_t i = 0; i < aFile.size(); ++i)
        EXPECT_EQ(aFile[i].a_ulWord[1], aEvents[i].a_ulWord[1]) << "every record is converted, " << i;
    SND_fn_vConvertEventList(aFile.data(), 3, SND_C_CONVERT_HOST_TO_FILE);
    EXPECT_EQ(std::memcmp(aFile.data(), aOriginal.data(), aFile.size() * sizeof(_SND_tdstBlockEvent)), 0);

    std::vector<_SND_tdstBlockResourceDisk> aResources = {
        ForeignRecord(HostRecord<_SND_tdstBlockResourceDisk>({{1, TYPE_SAMPLE}})),
        ForeignRecord(HostRecord<_SND_tdstBlockResourceDisk>({{1, TYPE_MULTITRACK}, {11, 1}}))};
    const std::vector<_SND_tdstBlockResourceDisk> aResourceFile = aResources;
    SND_fn_vConvertResourceList(aResources.data(), 2, SND_C_CONVERT_FILE_TO_HOST);
    EXPECT_EQ(aResources[1].a_ulWord[1], TYPE_MULTITRACK);
    SND_fn_vConvertResourceList(aResources.data(), 2, SND_C_CONVERT_HOST_TO_FILE);
    EXPECT_EQ(std::memcmp(aResources.data(), aResourceFile.data(), 2 * sizeof(_SND_tdstBlockResourceDisk)), 0);
    EXPECT_TRUE(SndReports::Take().empty());
}

// A null list with a count of 4 must raise one check for the list, not one per record, and must
// not be read.
TEST_F(SndConvertTest, MissingListsAreChecked)
{
    SND_fn_vConvertEventList(nullptr, 4, SND_C_CONVERT_FILE_TO_HOST);
    SND_fn_vConvertResourceList(nullptr, 4, SND_C_CONVERT_FILE_TO_HOST);
    const std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 2u);
    // Reports come oldest first, so index 0 belongs to the event call and index 1 to the resource
    // call.
    EXPECT_EQ(aReports[0].strExpression, "pstBlockEvent");
    EXPECT_EQ(aReports[0].strText, "Invalid Event list");
    EXPECT_EQ(aReports[1].strExpression, "ResDisk");
    EXPECT_EQ(aReports[1].strText, "Invalid Resource list");
}

// Needs no fixture, as it neither reads nor expects reports.
TEST(SndConvertHostTest, OnlyABigEndianHostConvertsBanks)
{
    const uint32_t ulOne = 1;
    unsigned char aBytes[4];
    // The lowest address holds 1 on a little-endian host and 0 on a big-endian one, so the
    // expected answer is worked out at run time and the test holds on both.
    std::memcpy(aBytes, &ulOne, 4);
    EXPECT_EQ(SND_fn_bBankNeedsConversion(), aBytes[0] == 0);
}

} // namespace
