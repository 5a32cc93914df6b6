#include <ozm_ai_global/AiWarpBase.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>

namespace ai {

Ai* AiWarpBase::Create() { return CreateLogic<AiWarpBase>(); }

void AiWarpBase::WarpGeometry::Serialize(InitStruct& init)
{
    init.ReadMember("m_geometry", m_geometry, ResPtr("NULL"));
}

void AiWarpBase::OnLoadInitStruct(InitStruct& init) { init.ReadList("m_geo", m_geo); }

// The effect itself stays as it is until a derived class switches it.
void AiWarpBase::OnActivate()
{
    for (WarpGeometry& entry : m_geo) {
        if (!entry.m_geometry.Exist())
            continue;
        AfxWarpAddGeometry(entry.m_geometry);
        GeometrySetVisibility(entry.m_geometry, false);
    }
}

// The effect holds the geometries of every warp of the node: all of them
// go. Without geometries of its own the object leaves the effect alone.
void AiWarpBase::OnDesactivate()
{
    if (m_geo.empty())
        return;
    AfxWarpRemoveAllGeometry();
    AfxWarpDisable();
}

void AiWarpBase::EnableWarpEffect() { AfxWarpEnable(); }

void AiWarpBase::DisableWarpEffect() { AfxWarpDisable(); }

} // namespace ai
