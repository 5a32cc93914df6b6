/*
 * Checks how a page turns queued strings into drawable tasks, and what remains of the strings
 * afterwards. Strings added to a page wait in batches kept per font and per glyph page;
 * GenerateRenderTasks empties the batches that hold glyphs into tasks, kept apart for constant and
 * variable text. The tests therefore add strings first, generate, and then read effects, vertex
 * arrays and task counts. Later tests cover repeated generation, clearing, switching fonts and
 * cloning a page that has both finished tasks and waiting glyphs.
 */
#include "PageFixture.h"
#include "shapes/ShapeTestSupport.h"

#include <orvo/IndexedTriangleList.h>
#include <orvo/SpriteList.h>

namespace orvo_tools_test {
namespace {

class PageTasksTest : public PageFixture {
protected:
    void SetUp() override
    {
        // Must come first, since the lines below change the m_font that the base fixture provides.
        PageFixture::SetUp();
        // 'b' on a second glyph page, at texture x 0.5.
        m_font->AddTexture(nullptr);
        // The texture rectangle runs from (0.5, 0) to (0.8, 1), so a vertex with u = 0.5 can only
        // come from 'b'.
        m_font->SetLetter(MakeLetter(0.3f, 1.0f, 1, 0.5f), 'b');
    }
    // Unpacks the emitted colours into plain integers, so that a test can compare the whole array,
    // its length included, in one step.
    static std::vector<uint32_t> Colors(const orvo::EditablePrimitive& primitive)
    {
        std::vector<uint32_t> colors;
        for (const oxa::ColorPacked& color : Elements<oxa::ColorPacked>(primitive.GetArrayVertexColorEmitted()))
            colors.push_back(color.GetValue());
        return colors;
    }
};

TEST_F(PageTasksTest, EachGlyphPageWithGlyphsBecomesA2DSpriteTask)
{
    oxa::RefPtr<Page> page = MakePage(false, 2.0f);
    page->SetFontColor(1.0f, 0.0f, 0.0f);
    // The middle letter lies on the other glyph page, so the first task gets the glyphs at x 0 and
    // 0.6 and the second the one at 0.3. The gap shows that the position advances across glyph
    // pages.
    page->AddVariableString("aba");
    page->GenerateRenderTasks();
    ASSERT_EQ(page->GetNumberOfVariableRenderTasks(), 2);
    EXPECT_EQ(page->GetNumberOfConstantRenderTasks(), 0);
    orvo::RenderTask* first = page->GetVariableRenderTask(0);
    orvo::RenderTask* second = page->GetVariableRenderTask(1);
    EXPECT_EQ(first->GetEffect(), m_font->GetEffect(0));
    EXPECT_EQ(second->GetEffect(), m_font->GetEffect(1));
    ASSERT_NE(first->GetRenderState(), nullptr);
    // Both tasks share one render state object; only their effects and primitives differ.
    EXPECT_EQ(first->GetRenderState(), second->GetRenderState());

    auto* sprites = dynamic_cast<orvo::SpriteList2D*>(first->GetPrimitive());
    // The last x below is written as 0.3f + 0.3f + 0.3f because adding widths one by one can round
    // differently from the literal 0.9f, and the comparison is exact.
    ASSERT_NE(sprites, nullptr);
    // Two vertices a glyph: its lower-left and upper-right corners.
    EXPECT_EQ(Elements<oxa::Vector3>(sprites->GetArrayVertexPos()),
              (std::vector<oxa::Vector3>{{0.0f, 2.0f, 0.0f}, {0.3f, 3.0f, 0.0f}, {0.6f, 2.0f, 0.0f}, {0.3f + 0.3f + 0.3f, 3.0f, 0.0f}}));
    EXPECT_EQ(Elements<oxa::Vector2>(sprites->GetArrayVertexTexCoordById(0)),
              (std::vector<oxa::Vector2>{{0.0f, 0.0f}, {0.3f, 1.0f}, {0.0f, 0.0f}, {0.3f, 1.0f}}));
    // Red is the top byte and alpha the lowest, so opaque red is 0xFF0000FF, once for each of the
    // four vertices.
    EXPECT_EQ(Colors(*sprites), (std::vector<uint32_t>(4, 0xFF0000FFu)));
    EXPECT_EQ(sprites->GetArrayVertexColor(), nullptr);
    auto* other = dynamic_cast<orvo::SpriteList2D*>(second->GetPrimitive());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Elements<oxa::Vector2>(other->GetArrayVertexTexCoordById(0))[0], oxa::Vector2(0.5f, 0.0f));
    // The batches are empty again.
    EXPECT_TRUE(Batch(*page, 0).empty());
    EXPECT_TRUE(Batch(*page, 1).empty());
}

TEST_F(PageTasksTest, A3DPageDrawsEachGlyphAsTwoTriangles)
{
    oxa::RefPtr<Page> page = MakePage(false, 2.0f, Page::PAGETYPE_3D);
    page->AddVariableString("aa");
    page->GenerateRenderTasks();
    ASSERT_EQ(page->GetNumberOfVariableRenderTasks(), 1);
    auto* triangles = dynamic_cast<orvo::IndexedTriangleList*>(page->GetVariableRenderTask(0)->GetPrimitive());
    ASSERT_NE(triangles, nullptr);
    const std::vector<oxa::Vector3> positions = Elements<oxa::Vector3>(triangles->GetArrayVertexPos());
    // Four vertices a glyph, in the order lower left, upper left, lower right, upper right.
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions[0], oxa::Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(positions[1], oxa::Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(positions[2], oxa::Vector3(0.3f, 2.0f, 0.0f));
    EXPECT_EQ(positions[3], oxa::Vector3(0.3f, 3.0f, 0.0f));
    // Equal to position 2, yet a vertex of its own: the second glyph starts again at u = 0 where
    // the first ends at u = 0.3, so neighbours cannot share corners.
    EXPECT_EQ(positions[4], oxa::Vector3(0.3f, 2.0f, 0.0f));
    EXPECT_EQ(Elements<oxa::Vector2>(triangles->GetArrayVertexTexCoordById(0)),
              (std::vector<oxa::Vector2>{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.3f, 0.0f}, {0.3f, 1.0f},
                                         {0.0f, 0.0f}, {0.0f, 1.0f}, {0.3f, 0.0f}, {0.3f, 1.0f}}));
    // Each glyph adds 4 to the pattern 0, 2, 1, 1, 2, 3, which keeps both triangles
    // counter-clockwise in x and y.
    EXPECT_EQ(Elements<uint16_t>(triangles->GetArrayVertexIndex()),
              (std::vector<uint16_t>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7}));
    EXPECT_EQ(Colors(*triangles), (std::vector<uint32_t>(8, 0xFFFFFFFFu)));
}

TEST_F(PageTasksTest, APageWithoutGlyphsMakesNoTask)
{
    oxa::RefPtr<Page> page = MakePage(false);
    page->AddVariableString("");
    // Unlike the empty string, this one has characters, but none of them yields a glyph.
    page->AddVariableString("zz");
    page->GenerateRenderTasks();
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 0);
    EXPECT_EQ(page->GetNumberOfConstantRenderTasks(), 0);
}

TEST_F(PageTasksTest, ConstantStringsBecomeTasksOnceAndVariableOnesUntilCleared)
{
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddConstantString("a");
    page->AddVariableString("b");
    page->GenerateRenderTasks();
    EXPECT_EQ(page->GetNumberOfConstantRenderTasks(), 1);
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 1);
    // The constant batches are gone; later constant strings are ignored.
    EXPECT_TRUE(page->GetFontBatches()[0].constantBatches.empty());
    page->AddConstantString("aaa");
    EXPECT_TRUE(page->GetFontBatches()[0].constantBatches.empty());
    // Nothing new: no new task, and the earlier ones stay.
    page->GenerateRenderTasks();
    EXPECT_EQ(page->GetNumberOfConstantRenderTasks(), 1);
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 1);
    page->AddVariableString("a");
    page->GenerateRenderTasks();
    // The new 'a' gets a task of its own beside the earlier one for 'b'; variable tasks pile up
    // until the strings are cleared.
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 2);

    // Drops the finished variable tasks as well as the line records, while the constant task
    // survives.
    page->ClearVariableStrings();
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 0);
    EXPECT_EQ(page->GetNumberOfConstantRenderTasks(), 1);
    EXPECT_TRUE(page->GetLines().empty());
    EXPECT_TRUE(Batch(*page, 0).empty());
}

TEST_F(PageTasksTest, FontsKeepTheirOwnBatches)
{
    const oxa::RefPtr<orvo_tools::Font> second = MakeFont("a", 0.5f, 2.0f);
    oxa::RefPtr<Page> page = MakePage(false, 2.0f);
    page->AddVariableString("a");
    page->SetFont(second.Get());
    EXPECT_EQ(page->GetFontRatio(), 0.5f);
    page->AddVariableString("a");
    // Going back to a font already used must find its existing batches, hence two entries below
    // and not three.
    page->SetFont(m_font.Get());
    EXPECT_EQ(page->GetFontRatio(), 1.0f);
    ASSERT_EQ(page->GetFontBatches().size(), 2u);
    // The letter is 0.5 wide and the ratio 0.5, so its right edge is at 0.25.
    EXPECT_EQ(Batch(*page, 0, false, 1)[0].upperRight.x, 0.25f);
    page->GenerateRenderTasks();
    ASSERT_EQ(page->GetNumberOfVariableRenderTasks(), 2);
    // The first font's second glyph page received no glyph and makes no task, so index 1 already
    // belongs to the second font.
    EXPECT_EQ(page->GetVariableRenderTask(1)->GetEffect(), second->GetEffect(0));
}

TEST_F(PageTasksTest, ClonesShareOrCopyThePage)
{
    oxa::RefPtr<Page> page = MakePage(true);
    page->SetFontColor(0.0f, 0.0f, 1.0f);
    page->SetAlignment(Page::ALIGNMENT_RIGHT);
    page->AddConstantString("a");
    // Generating between the two strings leaves the page with a finished constant task and
    // variable glyphs still waiting, so the clone has to deal with both.
    page->GenerateRenderTasks();
    page->AddVariableString("ab");
    // Without lines in the source, finding none in the copy would prove nothing.
    ASSERT_FALSE(page->GetLines().empty());

    // A shared clone is the very same page, and an unknown kind gives null.
    EXPECT_EQ(page->Clone(orvo::CLONE_SHARED), page.Get());
    EXPECT_EQ(page->Clone(static_cast<orvo::EnumCloneType>(7)), nullptr);
    const oxa::RefPtr<Page> copy(static_cast<Page*>(page->Clone(orvo::CLONE_DEEP)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidth(), 1.0f);
    EXPECT_EQ(copy->GetHeight(), 10.0f);
    EXPECT_TRUE(copy->IsFormatted());
    EXPECT_EQ(copy->GetAlignment(), Page::ALIGNMENT_RIGHT);
    EXPECT_EQ(copy->GetFontColor().GetValue(), 0x0000FFFFu);
    EXPECT_EQ(copy->GetTextPosition(), page->GetTextPosition());
    EXPECT_EQ(copy->GetFontRatio(), page->GetFontRatio());
    // The font is a copy; the glyphs waiting are copied; no line records.
    ASSERT_NE(copy->GetFont(), nullptr);
    EXPECT_NE(copy->GetFont(), m_font.Get());
    EXPECT_EQ(copy->GetFont()->GetNumberOfEffects(), 2);
    // One waiting glyph on each glyph page: the 'a' and the 'b' of "ab".
    EXPECT_EQ(Batch(*copy, 0).size(), 1u);
    EXPECT_EQ(Batch(*copy, 1).size(), 1u);
    EXPECT_TRUE(copy->GetLines().empty());
    ASSERT_EQ(copy->GetNumberOfConstantRenderTasks(), 1);
    // The copy has a task object of its own, not a second reference to the source's.
    EXPECT_NE(copy->GetConstantRenderTask(0), page->GetConstantRenderTask(0));
    // The constant tasks exist: the copy ignores constant strings as well.
    copy->AddConstantString("a");
    EXPECT_TRUE(copy->GetFontBatches()[0].constantBatches.empty());
}

} // namespace
} // namespace orvo_tools_test
