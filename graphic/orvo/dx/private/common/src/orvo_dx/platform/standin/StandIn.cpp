#include "StandIn.h"

#include "Direct3D9.h"

namespace orvo_dx::standin {

namespace {

Script g_script;
uint32_t g_requestedSdkVersion = 0;
uint32_t g_liveObjects = 0;

void CountObject(bool created)
{
    if (created)
        ++g_liveObjects;
    else
        --g_liveObjects;
}

void RecordSdkVersion(uint32_t version)
{
    g_requestedSdkVersion = version;
}

} // namespace

Script& GetScript()
{
    return g_script;
}

uint32_t GetRequestedSdkVersion()
{
    return g_requestedSdkVersion;
}

uint32_t GetLiveObjectCount()
{
    return g_liveObjects;
}

void Reset()
{
    g_script = Script{};
    g_requestedSdkVersion = 0;
}

} // namespace orvo_dx::standin

StandInObject::StandInObject()
{
    orvo_dx::standin::CountObject(true);
}

StandInObject::~StandInObject()
{
    orvo_dx::standin::CountObject(false);
}

ULONG StandInObject::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    orvo_dx::standin::RecordSdkVersion(sdkVersion);
    if (!orvo_dx::standin::GetScript().createDirect3D)
        return nullptr;
    return new IDirect3D9();
}
