// The window manager's hit list over 200 widgets (20 windows of 10 children
// each, the cursor over one child of several windows) against a plain loop
// of the same 220 rectangle tests over an array of rectangles: what the
// widget tree's walk, its virtual calls and the enter and leave bookkeeping
// cost over the bare tests.
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WindowManager.h>

#include <RatioBenchmark.h>

#include <base/Vector2.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWindows = 20;
constexpr int kChildren = 10;

struct Rectangle {
    float x, y, width, height;
};

void BM_DoFrameAgainstPlainRectangleTests(benchmark::State& state)
{
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    std::vector<std::unique_ptr<tavik::Widget2D>> widgets;
    std::vector<Rectangle> rectangles;
    for (int w = 0; w < kWindows; ++w) {
        // Every fourth window lies under the cursor at (0.5, 0.5).
        const float left = (w % 4 == 0) ? 0.4f : 0.05f * static_cast<float>(w % 4);
        auto window = std::make_unique<tavik::Widget2D>();
        window->SetPosition(oxa::Vector2(left, left));
        window->SetDimension(0.2f, 0.2f);
        for (int c = 0; c < kChildren; ++c) {
            auto child = std::make_unique<tavik::Widget2D>();
            child->SetPosition(oxa::Vector2(0.02f * static_cast<float>(c), 0.1f));
            child->SetDimension(0.015f, 0.05f);
            window->AddChild(child.get());
            widgets.push_back(std::move(child));
        }
        windows->AddTopLevelWidget(window.get());
        widgets.push_back(std::move(window));
    }
    windows->RefreshPositions();
    for (const auto& widget : widgets) {
        const oxa::Vector2& corner = widget->GetScreenPosition();
        rectangles.push_back({corner.x, corner.y, widget->GetWidth(), widget->GetHeight()});
    }
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));

    std::vector<const Rectangle*> hits(rectangles.size());
    oxa::bench::CompareWithPeer(
        state, 0.1, [windows] { windows->DoFrame(); },
        [&rectangles, &hits] {
            const oxa::Vector2 cursor = tavik::CCursorManager::GetSingletonInstance()->GetPosition();
            size_t count = 0;
            for (const Rectangle& r : rectangles) {
                if (r.x <= cursor.x && cursor.x <= r.x + r.width && r.y <= cursor.y && cursor.y <= r.y + r.height)
                    hits[count++] = &r;
            }
            benchmark::DoNotOptimize(count);
        });
    benchmark::DoNotOptimize(windows->GetHitCount());
    widgets.clear();
    tavik::WindowManager::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
}

} // namespace

BENCHMARK(BM_DoFrameAgainstPlainRectangleTests)->Name("Ratio/WindowManagerDoFrame200Widgets")->Iterations(200);
