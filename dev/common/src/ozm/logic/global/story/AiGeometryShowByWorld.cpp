/*
 * Shows the geometries listed for the world being entered and hides those of the other worlds. The
 * init file fills a table of names by world and slot. While the logic is active, a context
 * activation compares its world with the last one handled and, on a change, updates the visibility
 * from that table.
 */
#include <ozm_ai_global/AiGeometryShowByWorld.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdio>

namespace ai {

namespace {
void SetVisibleIfPresent(const oxa::BasicString& name, bool visible)
{
    ResPtr geometry(name.c_str());
    if (geometry.Exist())
        GeometrySetVisibility(geometry, visible);
}
} // namespace

Ai* AiGeometryShowByWorld::Create() { return CreateLogic<AiGeometryShowByWorld>(); }

void AiGeometryShowByWorld::OnLoadInitStruct(InitStruct& init)
{
    for (uint32_t world = 0; world < kWorldCount; ++world) {
        for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
            char key[40];
            std::snprintf(key, sizeof key, "m_resourceName[%u][%u]", world, slot);
            init.ReadMember(key, m_resourceName[world][slot], oxa::BasicString("NULL"));
        }
    }
}

void AiGeometryShowByWorld::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &AiGeometryShowByWorld::OnActivateContext, 1);
}

void AiGeometryShowByWorld::OnDesactivate()
{
    DisableConnection(ContextGetSignalActivate(), this, &AiGeometryShowByWorld::OnActivateContext);
}

void AiGeometryShowByWorld::OnActivateContext(uint32_t world, uint32_t, uint32_t)
{
    // The global context (world 0) and moves within a world change nothing.
    if (world == 0 || world == m_currentWorld)
        return;
    m_currentWorld = world;
    // Hiding comes first and includes the new world's own row: a name listed for worlds 1 and 3 is
    // hidden by both rows, then shown again on entering 3.
    for (uint32_t w = 1; w < kWorldCount; ++w) {
        for (const oxa::BasicString& name : m_resourceName[w])
            SetVisibleIfPresent(name, false);
    }
    // A world at or beyond kWorldCount has no row, so the listed geometries stay hidden and the
    // table is not read past its end.
    if (world < kWorldCount) {
        for (const oxa::BasicString& name : m_resourceName[world])
            SetVisibleIfPresent(name, true);
    }
}

} // namespace ai
