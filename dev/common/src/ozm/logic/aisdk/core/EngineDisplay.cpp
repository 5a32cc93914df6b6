#include <ozm_aisdk/Engine.h>

// The display mode and resolution reach the application's window: a program
// that calls them links the window's back end.
namespace ai {

void EngineSetFullScreen(bool fullScreen)
{
    tavik::Engine::GetSingletonInstance()->SetFullScreen(fullScreen, false);
}

void EngineSetResolution(uint32_t width, uint32_t height)
{
    tavik::Engine::GetSingletonInstance()->SetResolution(width, height);
}

} // namespace ai
