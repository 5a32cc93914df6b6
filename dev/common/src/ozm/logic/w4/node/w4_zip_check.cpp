/*
 * Takes characters off their posts when the player zips to another zone. Each context activation
 * made while zipping reads the presence and first-time flags, changes the presence variables
 * according to the zone entered, and updates the save point; other activations are ignored.
 */
#include <ozm_ai_w4/w4_zip_check.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

constexpr uint32_t kZipCheckContextLevel = 1;
// Brennock stays while the zip leads into his zone, the shaman while it
// leads into his.
constexpr uint32_t kBrennockZone = 5;
constexpr uint32_t kShamanZone = 3;

} // namespace

Ai* w4_zip_check::Create() { return CreateLogic<w4_zip_check>(); }

void w4_zip_check::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_brennock_in_n130_first_time_variable", m_brennock_in_n130_first_time_variable, ResPtr(""));
    init.ReadMember("m_brennock_in_n130_variable", m_brennock_in_n130_variable, ResPtr(""));
    init.ReadMember("m_shaman_n020_first_time_variable", m_shaman_n020_first_time_variable, ResPtr(""));
    init.ReadMember("m_shaman_n020_variable", m_shaman_n020_variable, ResPtr(""));
    init.ReadMember("m_shaman_n090_first_time_variable", m_shaman_n090_first_time_variable, ResPtr(""));
    init.ReadMember("m_shaman_n090_variable", m_shaman_n090_variable, ResPtr(""));
}

// Never disconnected: every activation of the object's life is checked.
void w4_zip_check::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w4_zip_check::OnContextActivate, kZipCheckContextLevel);
}

void w4_zip_check::OnContextActivate(uint32_t, uint32_t zone, uint32_t)
{
    if (!AiUserControls::HasInstance() || !AiUserControls::GetInstance().GetZipping())
        return;
    // Read anew at each zip, so that the tests below use the values of that moment.
    VariableGetValue(m_brennock_in_n130_variable, m_brennock_in_n130);
    VariableGetValue(m_brennock_in_n130_first_time_variable, m_brennock_in_n130_first_time);
    VariableGetValue(m_shaman_n020_variable, m_shaman_n020);
    VariableGetValue(m_shaman_n020_first_time_variable, m_shaman_n020_first_time);
    VariableGetValue(m_shaman_n090_variable, m_shaman_n090);
    VariableGetValue(m_shaman_n090_first_time_variable, m_shaman_n090_first_time);
    // Brennock stays while his first-time flag is still set, whatever the zone.
    if (m_brennock_in_n130 && !m_brennock_in_n130_first_time && zone != kBrennockZone)
        VariableSetValue(m_brennock_in_n130_variable, false);
    // The shaman moves one step per zip. Zipping to zone 2 with him at n020 and that first-time
    // flag down puts him at n090; a further zip outside zone 3 takes him from there too, once the
    // n090 flag is down. The else keeps one zip from doing both.
    if (m_shaman_n020 && !m_shaman_n020_first_time && zone != kShamanZone) {
        VariableSetValue(m_shaman_n020_variable, false);
        VariableSetValue(m_shaman_n090_variable, true);
    } else if (m_shaman_n090 && !m_shaman_n090_first_time && zone != kShamanZone) {
        VariableSetValue(m_shaman_n090_variable, false);
    }
    // Updated last, after the presence variables are written, and also when no character had to
    // move.
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace ai
