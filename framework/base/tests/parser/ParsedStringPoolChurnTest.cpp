#include <base/ParsedStringPool.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::ParsedStringPool;

// Texts of every length from empty to a few words, so that they share probe
// runs and hash words of every size.
std::vector<std::string> MakeTexts(int count)
{
    std::vector<std::string> texts;
    for (int index = 0; index < count; ++index)
        texts.push_back("churn-" + std::string(static_cast<std::size_t>(index % 23), 'x') + std::to_string(index));
    texts.push_back("");
    texts.push_back("\xE9t\xE9");
    return texts;
}

// Thousands of texts come and go in an order unrelated to their insertion:
// every text still pooled keeps its copy and its count whatever left around
// it, and the last reference of each takes it out.
TEST(ParsedStringPoolChurn, TextsSurviveTheRemovalOfOthers)
{
    const std::vector<std::string> texts = MakeTexts(5000);
    std::vector<const char*> pooled;
    for (const std::string& text : texts)
        pooled.push_back(ParsedStringPool::Create(text.c_str(), true));
    for (std::size_t index = 0; index < texts.size(); index += 2)
        ASSERT_EQ(ParsedStringPool::Create(texts[index].c_str(), true), pooled[index]);

    // Drop the texts held once, every third first, then the rest.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t index = 0; index < texts.size(); ++index) {
            if (index % 2 == 1 && (index % 3 == 0) == (pass == 0))
                ParsedStringPool::Release(pooled[index]);
        }
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const bool gone = index % 2 == 1 && (pass == 1 || index % 3 == 0);
            ASSERT_EQ(ParsedStringPool::Search(texts[index].c_str()), gone ? nullptr : pooled[index]) << index;
            ASSERT_EQ(ParsedStringPool::GetReferenceCount(texts[index].c_str()), gone ? 0u : index % 2 == 0 ? 2u : 1u) << index;
        }
    }

    // The texts held twice go down to one reference, then out.
    for (std::size_t index = 0; index < texts.size(); index += 2)
        ParsedStringPool::Release(pooled[index]);
    for (std::size_t index = 0; index < texts.size(); index += 2)
        ASSERT_EQ(ParsedStringPool::GetReferenceCount(pooled[index]), 1u) << index;
    for (std::size_t index = 0; index < texts.size(); index += 2)
        ParsedStringPool::Release(pooled[index]);
    for (const std::string& text : texts)
        ASSERT_EQ(ParsedStringPool::Search(text.c_str()), nullptr);

    // An emptied pool takes texts again.
    const char* again = ParsedStringPool::Create(texts[7].c_str(), true);
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(again), 1u);
    ParsedStringPool::Release(again);
}

// Texts that agree on their first bytes and differ only in their length or
// in a byte further on stay distinct entries, however they are handed in: as
// a whole text, as a length of bytes, or inside a buffer read a word at a
// time would be (with its text in the middle or at the end of the buffer).
TEST(ParsedStringPoolChurn, TextsDifferingLateOrInLengthStayApart)
{
    const std::vector<std::string> texts = {
        "a",        "ab",        "abcdefg",          "abcdefgh",          "abcdefghi",
        "abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklmnopr",
        "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0124", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9",
    };
    std::vector<const char*> pooled;
    for (const std::string& text : texts)
        pooled.push_back(ParsedStringPool::Create(text.c_str(), true));
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string& text = texts[index];
        for (std::size_t other = 0; other < index; ++other)
            ASSERT_NE(pooled[index], pooled[other]) << text;
        // The text followed by more bytes, then the text alone at the end.
        const std::string middle = text + "zzzzzzzzzzzzzzzzzzzz";
        const std::string end = "0123456789abcdef" + text;
        EXPECT_EQ(ParsedStringPool::Create(middle.c_str(), text.size(), true), pooled[index]) << text;
        EXPECT_EQ(ParsedStringPool::Create(end.data() + 16, text.size(), true), pooled[index]) << text;
        EXPECT_EQ(ParsedStringPool::Create(text.c_str(), false), pooled[index]) << text;
        EXPECT_EQ(ParsedStringPool::GetReferenceCount(pooled[index]), 4u) << text;
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        for (int count = 0; count < 4; ++count)
            ParsedStringPool::Release(pooled[index]);
        EXPECT_EQ(ParsedStringPool::Search(texts[index].c_str()), nullptr) << texts[index];
    }
}

} // namespace

namespace {

// A text held with a known number of references through everything a test
// does to the rest of the pool.
struct HeldText {
    std::string m_Text;
    const char* m_Pooled;
    uint32_t m_Count;
};

void ExpectHeld(const std::vector<HeldText>& held, const char* when)
{
    for (const HeldText& text : held) {
        EXPECT_EQ(ParsedStringPool::Search(text.m_Text.c_str()), text.m_Pooled) << when << ": " << text.m_Text;
        EXPECT_EQ(ParsedStringPool::GetReferenceCount(text.m_Pooled), text.m_Count) << when << ": " << text.m_Text;
    }
}

} // namespace

// The table grows past the size it keeps, shrinks when most texts leave and
// is rebuilt at its own size when texts come and go one at a time: texts held
// all along keep their copies and counts, and their references are still
// found (and dropped) by their own addresses afterwards, an uncopied text
// included.
TEST(ParsedStringPoolChurn, HeldTextsSurviveGrowthShrinkAndRebuilds)
{
    static const char uncopied[] = "held-uncopied-name";
    std::vector<HeldText> held;
    held.push_back({uncopied, ParsedStringPool::Create(uncopied, false), 1});
    for (uint32_t index = 0; index < 12; ++index) {
        const std::string text = "held-" + std::string(index * 3, 'h') + std::to_string(index);
        // Handed in as bytes of a longer buffer, then as whole texts.
        const std::string buffer = text + "-more-bytes";
        held.push_back({text, ParsedStringPool::Create(buffer.data(), text.size(), true), 1 + index % 3});
        for (uint32_t count = 1; count < held.back().m_Count; ++count)
            ASSERT_EQ(ParsedStringPool::Create(text.c_str(), index % 2 == 0), held.back().m_Pooled);
    }
    EXPECT_EQ(held[0].m_Pooled, uncopied);
    ExpectHeld(held, "held");

    // Enough texts to grow the table beyond the size that it keeps, then all
    // of them out again, so that it shrinks.
    std::vector<std::string> many;
    for (int index = 0; index < 20000; ++index)
        many.push_back("many-" + std::to_string(index * 7919));
    std::vector<const char*> pooled;
    for (const std::string& text : many)
        pooled.push_back(ParsedStringPool::Create(text.c_str(), true));
    ExpectHeld(held, "after growth");
    for (std::size_t index = many.size(); index-- > 0;) {
        ParsedStringPool::Release(pooled[index]);
        if (index % 4999 == 0)
            ExpectHeld(held, "while shrinking");
    }
    ExpectHeld(held, "after shrinking");
    for (std::size_t index = 0; index < many.size(); index += 97)
        ASSERT_EQ(ParsedStringPool::Search(many[index].c_str()), nullptr) << many[index];

    // Texts entering and leaving one at a time fill the table with the slots
    // they leave, until it is rebuilt at the same size.
    for (int index = 0; index < 30000; ++index) {
        const std::string text = "passing-" + std::to_string(index);
        const char* passing = ParsedStringPool::Create(text.c_str(), true);
        ASSERT_EQ(ParsedStringPool::GetReferenceCount(passing), 1u) << text;
        ParsedStringPool::Release(passing);
        ASSERT_EQ(ParsedStringPool::Search(text.c_str()), nullptr) << text;
    }
    ExpectHeld(held, "after rebuilds");

    // Only each pooled text itself drops a reference: equal texts elsewhere
    // are ignored, then the held references go and the texts with them.
    for (const HeldText& text : held)
        ParsedStringPool::Release(text.m_Text.c_str());
    ExpectHeld(held, "after releasing equal texts");
    for (const HeldText& text : held) {
        for (uint32_t count = 0; count < text.m_Count; ++count)
            ParsedStringPool::Release(text.m_Pooled);
        EXPECT_EQ(ParsedStringPool::Search(text.m_Text.c_str()), nullptr) << text.m_Text;
    }
    EXPECT_STREQ(uncopied, "held-uncopied-name");
}

// Texts around the length from which texts compare byte by byte share their
// first bytes and differ in their length or only in their last byte: each
// stays its own entry, found again from a longer buffer holding it.
TEST(ParsedStringPoolChurn, LongTextsDifferingInLengthOrLastByteStayApart)
{
    std::vector<std::string> texts;
    for (const std::size_t length : {247u, 248u, 254u, 255u, 256u, 300u}) {
        std::string text;
        for (std::size_t index = 0; index < length; ++index)
            text.push_back(static_cast<char>('a' + index % 26));
        texts.push_back(text);
        text.back() = '#';
        texts.push_back(text);
    }
    std::vector<const char*> pooled;
    for (const std::string& text : texts)
        pooled.push_back(ParsedStringPool::Create(text.c_str(), true));
    for (std::size_t index = 0; index < texts.size(); ++index) {
        for (std::size_t other = 0; other < index; ++other)
            ASSERT_NE(pooled[index], pooled[other]) << texts[index].size();
        EXPECT_STREQ(pooled[index], texts[index].c_str());
        const std::string longer = texts[index] + "zzzz";
        EXPECT_EQ(ParsedStringPool::Create(longer.data(), texts[index].size(), true), pooled[index]) << texts[index].size();
        EXPECT_EQ(ParsedStringPool::GetReferenceCount(pooled[index]), 2u) << texts[index].size();
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        ParsedStringPool::Release(pooled[index]);
        ParsedStringPool::Release(pooled[index]);
        EXPECT_EQ(ParsedStringPool::Search(texts[index].c_str()), nullptr) << texts[index].size();
    }
}
