#include "PageFixture.h"

namespace orvo_tools_test {
namespace {

// "aa bb" laid out on two lines: "aa " at y 9 from character 0, "bb" at y 8
// from character 3.
class PageQueriesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        m_page = MakePage(true);
        m_page->AddVariableString(m_text.data());
        ASSERT_EQ(m_page->GetLines().size(), 2u);
    }
    void TearDown() override
    {
        m_page.Reset();
        PageFixture::TearDown();
    }

    uint16_t Move(uint16_t index, Page::enumDirection direction) const
    {
        return m_page->GetTextAtDirection(m_text.data(), index, direction);
    }

    const std::vector<uint16_t> m_text = Wide("aa bb");
    oxa::RefPtr<Page> m_page;
};

TEST_F(PageQueriesTest, ACharacterLiesOnItsLineAfterThoseBeforeIt)
{
    struct Case {
        uint16_t index;
        oxa::Vector3 position;
    };
    for (const Case& c : {Case{0, {0.0f, 9.0f, 0.0f}}, Case{1, {0.3f, 9.0f, 0.0f}}, Case{3, {0.0f, 8.0f, 0.0f}},
                          Case{4, {0.3f, 8.0f, 0.0f}}}) {
        const oxa::Vector3 position = m_page->GetTextPos(m_text.data(), c.index);
        EXPECT_NEAR(position.x, c.position.x, 1e-6f) << c.index;
        EXPECT_EQ(position.y, c.position.y) << c.index;
    }
    // At or past the end: the text position.
    EXPECT_EQ(m_page->GetTextPos(m_text.data(), 5), m_page->GetTextPosition());
    EXPECT_EQ(m_page->GetTextPos(m_text.data(), 900), m_page->GetTextPosition());
    const oxa::Vector3 relative = m_page->GetRelativeTextPos(m_text.data(), 4);
    EXPECT_NEAR(relative.x, 0.3f, 1e-6f);
    EXPECT_NEAR(relative.y, 0.8f, 1e-6f);
}

TEST_F(PageQueriesTest, APointFindsTheCharacterUnderIt)
{
    struct Case {
        float x, y;
        uint16_t index;
    };
    // A point belongs to the lowest line whose y is not below it.
    const Case cases[] = {
        {0.35f, 8.5f, 1}, // inside the second character of the first line
        {0.0f, 8.5f, 0},  // at the start of a line
        {0.1f, 7.5f, 3},  // the second line
        {0.1f, -3.0f, 3}, // below every line: the last
        {0.7f, 20.0f, 2}, // above every line: the first
        {0.9f, 7.5f, 5},  // past the end of the last line: the length
        {0.95f, 8.5f, 2}, // past the end of another line: its last character
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_page->GetTextAtPosition(m_text.data(), c.x, c.y), c.index) << c.x << ", " << c.y;
}

TEST_F(PageQueriesTest, CursorMovesStayOnTheirLinesEnds)
{
    EXPECT_EQ(Move(4, Page::DIRECTION_UP), 1);
    EXPECT_EQ(Move(1, Page::DIRECTION_DOWN), 4);
    EXPECT_EQ(Move(1, Page::DIRECTION_UP), 1);   // first line: unchanged
    EXPECT_EQ(Move(4, Page::DIRECTION_DOWN), 4); // last line: unchanged
    EXPECT_EQ(Move(4, Page::DIRECTION_START_OF_LINE), 3);
    EXPECT_EQ(Move(0, Page::DIRECTION_END_OF_LINE), 2);
    EXPECT_EQ(Move(3, Page::DIRECTION_END_OF_LINE), 5); // last line: the length
    EXPECT_EQ(Move(4, Page::DIRECTION_NONE), 4);
    EXPECT_EQ(Move(4, static_cast<Page::enumDirection>(9)), 4);

    oxa::Vector3 start(7, 7, 7), end(7, 7, 7);
    m_page->GetLastLinePositions(start, end);
    EXPECT_EQ(start, oxa::Vector3(0.0f, 8.0f, 0.0f));
    EXPECT_NEAR(end.x, 0.6f, 1e-6f);

    m_page->ClearVariableStrings();
    EXPECT_EQ(Move(4, Page::DIRECTION_UP), 0);
    EXPECT_EQ(Move(4, Page::DIRECTION_NONE), 4);
    EXPECT_EQ(m_page->GetTextAtPosition(m_text.data(), 0.1f, 9.0f), 0);
    oxa::Vector3 untouched(7, 7, 7), untouchedEnd(7, 7, 7);
    m_page->GetLastLinePositions(untouched, untouchedEnd);
    EXPECT_EQ(untouched, oxa::Vector3(7, 7, 7));
}

TEST_F(PageQueriesTest, WalksStopAtTheEndOfTheStringAsked)
{
    // A string shorter than the one laid out, indices past its end, no string.
    const std::vector<uint16_t> shorter = Wide("aa");
    EXPECT_LE(m_page->GetTextAtPosition(shorter.data(), 0.9f, 7.5f), 2);
    EXPECT_LE(m_page->GetTextAtDirection(shorter.data(), 4, Page::DIRECTION_DOWN), 4);
    EXPECT_EQ(m_page->GetTextAtDirection(shorter.data(), 4, Page::DIRECTION_END_OF_LINE), 2);
    EXPECT_LE(m_page->GetTextAtDirection(shorter.data(), 4, Page::DIRECTION_UP), 2);
    EXPECT_LE(Move(60000, Page::DIRECTION_UP), 5);
    EXPECT_EQ(m_page->GetTextAtDirection(nullptr, 4, Page::DIRECTION_END_OF_LINE), 0);
    EXPECT_EQ(m_page->GetTextAtPosition(nullptr, 0.5f, 9.0f), 0);
    EXPECT_EQ(m_page->GetTextPos(nullptr, 0), m_page->GetTextPosition());
}

} // namespace
} // namespace orvo_tools_test
