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
