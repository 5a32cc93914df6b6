#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/WindowManager.h>

#include <orvo/Texture.h>

#include <memory>

namespace tavik_render_test {
namespace {

class WidgetFrameTest : public RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::Canvas::SetFlushOnRender(true);
        Start();
    }
    void TearDown() override
    {
        m_Canvases.clear();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::Canvas::SetFlushOnRender(true);
        RenderModuleFixture::TearDown();
    }
    tavik::Canvas* AddCanvas(float x, float y)
    {
        m_Canvases.push_back(std::make_unique<tavik::Canvas>());
        tavik::Canvas* canvas = m_Canvases.back().get();
        canvas->SetPosition(oxa::Vector2(x, y));
        canvas->SetDimension(0.25f, 0.25f);
        tavik::WindowManager::GetSingletonInstance()->AddTopLevelWidget(canvas);
        return canvas;
    }

    std::vector<std::unique_ptr<tavik::Canvas>> m_Canvases;
};

// Where each call of the frame stands in the log, by its start.
std::vector<size_t> Positions(const Calls& calls, const std::string& start)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind(start, 0) == 0)
            out.push_back(i);
    return out;
}

// The frame finds the widget under the cursor, with the positions of the
// frame before: the hit list is built before they are brought up to date.
TEST_F(WidgetFrameTest, TheFrameFindsTheWidgetsUnderTheCursor)
{
    tavik::Canvas* first = AddCanvas(0.1f, 0.1f);
    AddCanvas(0.5f, 0.5f);
    AddCanvas(0.15f, 0.15f)->Visible(false);
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.2f, 0.2f));
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    EXPECT_TRUE(Module().DoFrame());
    EXPECT_EQ(windows->GetHitCount(), 2u);
    EXPECT_TRUE(Module().DoFrame());
    ASSERT_EQ(windows->GetHitCount(), 1u);
    EXPECT_EQ(windows->GetHit(0), first);
}

// The visible canvases are drawn over the scene in the full-viewport pass,
// in widget order, whether each one is flushed at once or the pass's own
// flush draws them (both canvases share one effect: the renderer keeps
// their order).
TEST_F(WidgetFrameTest, CanvasesAreDrawnInTheFullViewportPassInWidgetOrder)
{
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush);
        m_Canvases.clear();
        tavik::Canvas::SetFlushOnRender(flush);
        AddCanvas(0.1f, 0.1f);
        AddCanvas(0.5f, 0.5f);
        AddCanvas(0.7f, 0.7f)->Visible(false);
        Log().TakeCalls();
        EXPECT_TRUE(Module().DoFrame());

        const Calls calls = Log().TakeCalls();
        const std::vector<size_t> made = Positions(calls, "SpriteList2D::Create");
        const std::vector<size_t> draws = Positions(calls, "SpriteList2D::Render");
        ASSERT_EQ(draws.size(), 2u);
        ASSERT_EQ(made.size(), 2u);
        const size_t pass = Positions(calls, "Device::SetRenderTarget back back").at(0);
        const size_t end = Positions(calls, "Device::EndRendering").at(0);
        EXPECT_LT(pass, made[0]);
        EXPECT_LT(draws[1], end);
        // Each sprite list is made and drawn before the next canvas's.
        EXPECT_LT(draws[0], made[1]);
    }
}

} // namespace
} // namespace tavik_render_test
