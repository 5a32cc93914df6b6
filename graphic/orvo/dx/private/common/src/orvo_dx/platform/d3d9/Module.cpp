#include "Module.h"

namespace orvo_dx {

namespace {

IDirect3D9* g_direct3D = nullptr;
bool g_initialised = false;

} // namespace

void CreateDirect3D()
{
    // A second start while the object is held keeps it rather than leak it.
    if (g_direct3D != nullptr)
        return;
    g_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    g_initialised = g_direct3D != nullptr;
}

void ReleaseDirect3D()
{
    if (g_direct3D != nullptr)
        g_direct3D->Release();
    g_direct3D = nullptr;
    g_initialised = false;
}

bool IsInitialised()
{
    return g_initialised;
}

} // namespace orvo_dx

namespace orvo_api {

IDirect3D9* GetDirect3D()
{
    return orvo_dx::g_direct3D;
}

} // namespace orvo_api
