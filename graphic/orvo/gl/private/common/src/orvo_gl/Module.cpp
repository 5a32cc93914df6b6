#include <orvo_gl/Module.h>

#include <orvo_gl/FormatTable.h>
#include <orvo_gl/platform/gl/ListReplay.h>

#include <orvo/Module.h>
#include <orvo_api/Module.h>
#include <orvo_api/Texture.h>

#include <base/ErrorManager.h>
#include <base/LibraryErrorCategory.h>

namespace orvo_gl {

namespace {

uint32_t g_errorCategory = 0;
bool g_categoryRegistered = false;

} // namespace

uint32_t GetErrorCategory()
{
    return g_errorCategory;
}

void ReportTrace(const char* text)
{
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(g_errorCategory, text);
}

} // namespace orvo_gl

namespace orvo_api {

void Init()
{
    InstallListReplay();
    if (orvo_gl::g_categoryRegistered)
        return;
    orvo_gl::g_errorCategory = oxa::RegisterLibraryErrorCategory("OrvoGL");
    orvo_gl::g_categoryRegistered = true;
}

void Shutdown()
{
    // Nothing to undo: the category stays registered for the next start.
}

gfx_tools::EnumPixelFormat ConvertPixelFormat(gfx_tools::EnumPixelFormat format)
{
    return Texture::GetPixelFormatInfo(format);
}

bool IsLightActivationAllowed(const oxa::Vector<oxa::RefPtr<orvo::Light>>&, uint32_t, uint32_t, int32_t)
{
    // OpenGL lights cost nothing to switch: a task may always recompile for
    // a new set.
    return true;
}

} // namespace orvo_api

namespace orvo {

const char* GetRendererImplementation()
{
    return "OpenGL";
}

} // namespace orvo
