#pragma once

#include <base/InstanceManager.h>
#include <base/Interface.h>

namespace nevra {
class NodeVisitorRender;
}

namespace tavik {

// The registry of the widgets on screen. Once per frame the render module
// lets it find the widgets under the cursor (DoFrame), bring their screen
// positions up to date (RefreshPositions) and draw them over the finished
// picture (Render).
class WindowManager : public oxa::Interface {
public:
    static WindowManager* GetSingletonInstance();
    static WindowManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    void RefreshPositions();
    void DoFrame();
    void Render(nevra::NodeVisitorRender* visitor);

private:
    friend class oxa::SingletonCreator;

    WindowManager() = default;
    ~WindowManager() override = default;

    static inline WindowManager* ms_SingletonInstance = nullptr;
};

} // namespace tavik
