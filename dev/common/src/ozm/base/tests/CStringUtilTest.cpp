/*
 * Pins down the exact results of the C string helpers: parsing, formatting into fixed buffers,
 * splitting, merging and editing. Many expectations are edge cases that callers may depend on,
 * such as what an unparsable text yields or which separators a merge adds. Similar functions
 * differ in small ways, so the tests put them side by side on nearly the same input.
 */
#include <ozm_base/CStringUtil.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using ozm_base::CStringUtil;
using ozm_base::CStringUtilNative;
using ozm_base::StringList;

StringList List(std::initializer_list<const char*> items)
{
    StringList list;
    for (const char* item : items)
        list.emplace_back(item);
    return list;
}

TEST(CStringUtil, ParsesNumbersAndBooleans)
{
    // The comparison is exact: of these texts only lower-case "false" is false, while "False", "0"
    // and the empty text are true.
    EXPECT_TRUE(CStringUtilNative::ToBool("False"));
    EXPECT_TRUE(CStringUtilNative::ToBool("0"));
    EXPECT_TRUE(CStringUtilNative::ToBool(""));
    EXPECT_FALSE(CStringUtilNative::ToBool("false"));

    // Leading blanks are skipped and parsing stops at the first character that does not fit; with
    // no digits at all the result is 0.
    EXPECT_EQ(-12, CStringUtilNative::ToS32("  -12abc"));
    EXPECT_EQ(0, CStringUtilNative::ToS32("abc"));
    EXPECT_EQ(0x34, CStringUtilNative::ToU8("308"));        // low 8 bits of 0x134
    EXPECT_EQ(0xFFFFFFFFu, CStringUtilNative::ToU32("-1")); // low 32 bits
    EXPECT_EQ(4000000000u, CStringUtilNative::ToU32("4000000000"));
    EXPECT_EQ(-9000000000LL, CStringUtilNative::ToS64("-9000000000"));
    // Too large for 64 bits, the value stops at the maximum, whereas the narrower conversions
    // above keep the low bits.
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), CStringUtilNative::ToS64("99999999999999999999"));
    EXPECT_EQ(18000000000000000000ULL, CStringUtilNative::ToU64("18000000000000000000"));
    EXPECT_DOUBLE_EQ(2.5, CStringUtilNative::ToF64(" 2.5e0x"));
    EXPECT_FLOAT_EQ(-0.25f, CStringUtilNative::ToF32("-.25"));
}

TEST(CStringUtil, FormatsIntoBoundedBuffers)
{
    char buffer[32];
    CStringUtil::ToString(2.5f, buffer, sizeof(buffer));
    EXPECT_STREQ("2.5", buffer);
    // One third is cut at ten digits, but 2.5 above gets no padding zeros.
    CStringUtil::ToString(1.0 / 3.0, buffer, sizeof(buffer));
    EXPECT_STREQ("0.3333333333", buffer);
    CStringUtil::ToString(true, buffer, sizeof(buffer));
    EXPECT_STREQ("true", buffer);
    CStringUtil::ToString(int8_t(-5), buffer, sizeof(buffer));
    EXPECT_STREQ("-5", buffer);
    CStringUtil::ToString(uint64_t(18000000000000000000ULL), buffer, sizeof(buffer));
    EXPECT_STREQ("18000000000000000000", buffer);
    // The size counts the terminating zero, so 4 leaves room for three characters.
    CStringUtil::ToString(uint32_t(123456), buffer, 4); // cut to fit
    EXPECT_STREQ("123", buffer);
    CStringUtil::ToString(oxa::BasicString("abcdef"), buffer, 3);
    EXPECT_STREQ("ab", buffer);

    CStringUtil::ToStringHexa(255, buffer, sizeof(buffer));
    EXPECT_STREQ("0x000000FF", buffer);
    uint32_t value = 7;
    CStringUtil::ToTypeHexa("0x1f", value);
    EXPECT_EQ(31u, value);
    CStringUtil::ToTypeHexa("1f", value);
    EXPECT_EQ(31u, value);
    // With no hex digit after the prefix the target keeps its value, here the 31 from the call
    // before.
    CStringUtil::ToTypeHexa("0xzz", value);
    EXPECT_EQ(31u, value);

    char16_t wide[4];
    // Four units hold three characters and the terminating zero, so the last 'z' is dropped.
    CStringUtil::ToWString("a\xE9zz", wide, 4);
    EXPECT_EQ(u'a', wide[0]);
    EXPECT_EQ(char16_t(233), wide[1]); // widened without sign
    EXPECT_EQ(0, wide[3]);
}

TEST(CStringUtil, SplitFieldByIndex)
{
    // Field 0 comes back lower-cased and later fields as written. A leading separator does not end
    // field 0, so ",a" is returned whole.
    struct Case {
        const char* text;
        uint8_t index;
        const char* expected; // null: no field
    } cases[] = {
        {"a,b,c", 1, "b"}, {"A,B", 0, "a"}, {"A,B", 1, "B"}, {"a,b", 2, nullptr}, {",a", 0, ",a"},
    };
    for (const Case& c : cases) {
        // Starts as a non-null dummy, so a null result proves that Split itself wrote it.
        char* out = reinterpret_cast<char*>(1);
        CStringUtil::Split(c.text, ',', c.index, out);
        if (!c.expected) {
            EXPECT_EQ(nullptr, out) << c.text;
        } else {
            ASSERT_NE(nullptr, out) << c.text;
            EXPECT_STREQ(c.expected, out) << c.text;
        }
        // The caller releases the field through Free, which also gets the null of a missing field.
        CStringUtil::Free(out);
    }
}

TEST(CStringUtil, SplitAndMergeLists)
{
    // On empty fields the three differ: Split keeps them, even after a trailing separator, SplitEx
    // stops at the first one, and SplitEx2 skips them.
    StringList list;
    CStringUtil::Split(oxa::BasicString("a,,b,"), ',', list);
    EXPECT_EQ(List({"a", "", "b", ""}), list);
    list.clear();
    CStringUtil::SplitEx("a,,b", ',', list);
    EXPECT_EQ(List({"a"}), list);
    list.clear();
    CStringUtil::SplitEx2("a,,b", ',', list);
    EXPECT_EQ(List({"a", "b"}), list);

    oxa::BasicString out;
    // Two or more items are wrapped in '/' whatever the separator is; a single item stays bare.
    // The output is replaced, not appended to.
    CStringUtil::MergeEx(out, '/', List({"a", "b"}));
    EXPECT_EQ("/a/b/", out);
    CStringUtil::MergeEx(out, ':', List({"a", "b", "c"}));
    EXPECT_EQ("/a:b:c/", out);
    CStringUtil::MergeEx(out, '/', List({"a"}));
    EXPECT_EQ("a", out);
    // Merge puts the separator after every item, the last one included.
    CStringUtil::Merge(List({"a", "b"}), oxa::BasicString(";"), out);
    EXPECT_EQ("a;b;", out);
    CStringUtil::Merge(List({"a", "b"}), out);
    EXPECT_EQ("ab", out);
}

TEST(CStringUtil, EditsAndSearches)
{
    for (const char* text : {"  ab  ", "ab"})
        EXPECT_EQ("ab", CStringUtil::Trim(oxa::BasicString(text)));
    EXPECT_EQ("a", CStringUtil::Trim(oxa::BasicString(" a ")));
    EXPECT_EQ("", CStringUtil::Trim(oxa::BasicString("   ")));
    EXPECT_EQ("", CStringUtil::Trim(oxa::BasicString()));

    // The first 'a' begins a match that fails, so the search has to resume at the second 'a'.
    EXPECT_EQ("ax", CStringUtil::Replace(oxa::BasicString("aab"), oxa::BasicString("ab"), oxa::BasicString("x")));
    // Inserted text is not searched again, or this replacement would never end.
    EXPECT_EQ("aa", CStringUtil::Replace(oxa::BasicString("a"), oxa::BasicString("a"), oxa::BasicString("aa")));
    EXPECT_EQ("a", CStringUtil::Replace(oxa::BasicString("a"), oxa::BasicString(), oxa::BasicString("x")));
    char destination[8];
    CStringUtil::Replace("aab", destination, "ab", "x", sizeof(destination));
    EXPECT_STREQ("ax", destination);
    CStringUtil::Replace("abab", destination, "ab", "x", sizeof(destination)); // first only
    EXPECT_STREQ("xab", destination);
    // Without a match the text is still copied, cut to seven characters and a terminating zero.
    CStringUtil::Replace("abcdefghij", destination, "zz", "x", sizeof(destination));
    EXPECT_STREQ("abcdefg", destination);

    // Only ASCII letters change; C9 and E9, a case pair in Latin-1, stay as they are.
    EXPECT_EQ("abc\xe9", CStringUtil::ToLowerCase(oxa::BasicString("AbC\xc9")));
    EXPECT_EQ("ABC\xc9", CStringUtil::ToUpperCase(oxa::BasicString("abc\xe9")));

    EXPECT_EQ(0, CStringUtil::IndexOf("abc", 'a'));
    // This overload returns 0 both for a match at the start and for no match.
    EXPECT_EQ(0, CStringUtil::IndexOf("abc", 'z'));
    EXPECT_EQ(2, CStringUtil::IndexOf("abc", 'c'));
    // With a start index this overload counts from the start, so position 2 searched from 1 gives
    // 1; the BasicString overload below gives the absolute position 3.
    EXPECT_EQ(1, CStringUtil::IndexOf("abcc", 'c', 1));
    EXPECT_EQ(3u, CStringUtil::IndexOf(oxa::BasicString("abcc"), 'c', 3));
    EXPECT_TRUE(CStringUtil::StartsWith("abc", ""));
    EXPECT_TRUE(CStringUtil::StartsWith("abc", "ab"));
    EXPECT_FALSE(CStringUtil::StartsWith("a", "ab"));
    EXPECT_TRUE(CStringUtil::EndsWith(oxa::BasicString("abc"), oxa::BasicString("bc")));
    EXPECT_FALSE(CStringUtil::EndsWith(oxa::BasicString("c"), oxa::BasicString("bc")));
}

} // namespace
