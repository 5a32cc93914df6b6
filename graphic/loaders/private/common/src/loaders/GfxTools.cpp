#include <loaders/GfxTools.h>

#include <base/LibraryErrorCategory.h>

#include <atomic>
#include <mutex>

namespace gfx_tools {

namespace {

std::atomic<int32_t> g_userCount{0};
std::atomic<uint32_t> g_errorCategory{0};
std::once_flag g_registerOnce;

} // namespace

void Init()
{
    ++g_userCount;
    // Once per program, whatever the count does afterwards: the category
    // stays registered.
    std::call_once(g_registerOnce, [] { g_errorCategory = oxa::RegisterLibraryErrorCategory("Gfx_Tools"); });
}

void Shutdown() { --g_userCount; }

int32_t GetUserCount() { return g_userCount; }

uint32_t GetErrorCategory() { return g_errorCategory; }

} // namespace gfx_tools
