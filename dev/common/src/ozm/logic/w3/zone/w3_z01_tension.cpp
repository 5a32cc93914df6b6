/*
 * Shows a tension reading on a gauge in one node and starts command blocks around an amulet
 * flashback in another. The first does its work once, on activation, by handing its panel, video,
 * key frames and tension variable to a shared helper. The second only connects to the amulet
 * manager's two signals, and each signal starts its own block if that block exists.
 */
#include <ozm_ai_w3/w3_z01_tension.h>

#include "../core/Tensiometer.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

namespace {

// A block the context lacks is passed over.
void StartIfPresent(ResPtr& block)
{
    if (block.Exist())
        CommandBlockStart(block);
}

} // namespace

Ai* w3_z01_n110::Create() { return CreateLogic<w3_z01_n110>(); }

void w3_z01_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_tensiometre_slide", m_tensiometre_slide, ResPtr(""));
    init.ReadMember("m_tensiometre_slide_video", m_tensiometre_slide_video, ResPtr(""));
    InitReadArray(init, "m_tensiometre_slide_video_KF", m_tensiometre_slide_video_KF, "");
    init.ReadMember("m_tension", m_tension, ResPtr(""));
}

void w3_z01_n110::OnActivate()
{
    w3::ShowTension(m_tensiometre_slide, m_tensiometre_slide_video, m_tensiometre_slide_video_KF, m_tension);
}

Ai* w3_z01_n122::Create() { return CreateLogic<w3_z01_n122>(); }

void w3_z01_n122::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_beginAmulet", m_beginAmulet, ResPtr("w3_z01_n122.begin_amulet"));
    init.ReadMember("m_endAmulet", m_endAmulet, ResPtr("w3_z01_n122.end_amulet"));
}

void w3_z01_n122::OnActivate()
{
    // GetInstance is asked for only once an instance is known to exist. Without one nothing is
    // connected, and neither block is started during this visit.
    if (!AiAmuletManager::HasInstance())
        return;
    AiAmuletManager& amulet = AiAmuletManager::GetInstance();
    Connect(amulet.m_signalFlashback, this, &w3_z01_n122::OnFlashbackStart);
    Connect(amulet.m_signalEndFlashback, this, &w3_z01_n122::OnFlashbackEnd);
}

void w3_z01_n122::OnFlashbackStart() { StartIfPresent(m_beginAmulet); }

void w3_z01_n122::OnFlashbackEnd() { StartIfPresent(m_endAmulet); }

} // namespace ai
