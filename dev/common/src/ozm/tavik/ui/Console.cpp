#include <ozm_tavik/Console.h>

#include <base/InstanceManager.h>

namespace tavik {

const ozm_base::Class Console::ms_class("Console", &Resource::ms_class, 0, nullptr);

Console* Console::GetSingletonInstance()
{
    return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<Console>();
}

Console::Console()
{
    SetName(ResourceName());
}

void Console::Render()
{
    // No page is drawn yet: the console has nothing to show.
}

void Console::Shutdown() {}

} // namespace tavik
