#include <loaders/GfxTools.h>

#include <base/ErrorManager.h>

#include <atomic>
#include <mutex>

namespace gfx_tools {

namespace {

// The error category's system flag that the library sets on it.
constexpr uint32_t kCategorySystemFlag = 64;

std::atomic<int32_t> g_userCount{0};
std::atomic<uint32_t> g_errorCategory{0};
std::once_flag g_registerOnce;

} // namespace

void Init()
{
    ++g_userCount;
    // Once per program, whatever the count does afterwards: the category
    // stays registered.
    std::call_once(g_registerOnce, [] {
        oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance();
        if (!errors)
            return;
        const uint32_t category = errors->RegisterCategory(0, "Gfx_Tools");
        errors->SetSystemFlag(category, kCategorySystemFlag, true);
        g_errorCategory = category;
    });
}

void Shutdown() { --g_userCount; }

int32_t GetUserCount() { return g_userCount; }

uint32_t GetErrorCategory() { return g_errorCategory; }

} // namespace gfx_tools
