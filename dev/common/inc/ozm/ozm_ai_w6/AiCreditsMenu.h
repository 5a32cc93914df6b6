#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
struct KeyEvent;
struct MouseEvent;
} // namespace tavik

namespace ai {

// The credits page, menu page 7: the credits run once, and their end, the
// leave key or a mouse button going down returns to the main menu.
class AiCreditsMenu : public Ai {
public:
    static Ai* Create();

    // The key type that leaves the credits.
    static constexpr uint32_t kLeaveKey = 48;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnKey(const tavik::KeyEvent& event);
    void OnMouse(const tavik::MouseEvent& event);
    void OnCreditsEnd(tavik::Resource* credits);

    ResPtr m_creditsWdg;
};

} // namespace ai
