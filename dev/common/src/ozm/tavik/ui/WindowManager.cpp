#include <ozm_tavik/WindowManager.h>

#include <base/InstanceManager.h>

namespace tavik {

WindowManager* WindowManager::GetSingletonInstance()
{
    return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<WindowManager>();
}

// No widget is registered yet: there is nothing to find, place or draw.
void WindowManager::RefreshPositions() {}

void WindowManager::DoFrame() {}

void WindowManager::Render(nevra::NodeVisitorRender*) {}

} // namespace tavik
