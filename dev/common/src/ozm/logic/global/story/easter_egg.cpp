#include <ozm_ai_global/easter_egg.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

Ai* easter_egg::Create() { return CreateLogic<easter_egg>(); }

void easter_egg::OnLoadInitStruct(InitStruct& init)
{
    InitStructReadArray(init, "m_geometries", m_geometries, "");
    init.ReadMember("m_sound_unlocked", m_sound_unlocked, ResPtr(""));
    init.ReadMember("m_world_to_go", m_world_to_go, 5u);
    init.ReadMember("m_zone_to_go", m_zone_to_go, 4u);
    init.ReadMember("m_node_to_go", m_node_to_go, 115u);
}

void easter_egg::OnActivate()
{
    m_progress = 0;
    // A geometry named twice is one connection: the second connect only
    // enables the first, so one click on it is counted once.
    for (ResPtr& geometry : m_geometries) {
        if (geometry.Exist())
            Connect(GeometryGetSignalCursorClick(geometry), this, &easter_egg::OnClick, 5);
    }
}

void easter_egg::OnClick(tavik::Resource* clicked, bool&, bool&)
{
    // After a complete sequence progress is 8, which names no geometry: the
    // next click only resets.
    if (m_progress < kSequenceLength && m_geometries[m_progress].Exist() &&
        m_geometries[m_progress].GetPtr() == clicked) {
        ++m_progress;
        if (m_progress == kSequenceLength) {
            if (m_sound_unlocked.Exist())
                SoundPlay(m_sound_unlocked);
            ContextChange(m_world_to_go, m_zone_to_go, m_node_to_go);
        }
        return;
    }
    // A wrong click is no first click of a new sequence, even on geometry 0.
    m_progress = 0;
}

} // namespace ai
