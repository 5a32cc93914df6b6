/*
 * Adds one panel video to a telescope node. The w2_telescope base loads and activates its own
 * part, and this class then plays the first omnivore video unless the saved flag says that the
 * warning was sent. The variables' names are kept as strings, and the flag's name becomes a
 * resource when the node is activated.
 */
#include <ozm_ai_w2/w2_z03_n072.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* w2_z03_n072::Create() { return CreateLogic<w2_z03_n072>(); }

void w2_z03_n072::OnLoadInitStruct(InitStruct& init)
{
    // The node's own keys lead its file; the telescope's follow.
    init.ReadMember("m_isPlayerSendWarningName", m_isPlayerSendWarningName,
                    oxa::BasicString("global.state.comm1_puzzle.isPlayerSendWarning"));
    init.ReadMember("m_isOmni3FarName", m_isOmni3FarName, oxa::BasicString("global.state.comm1_puzzle.isOmni3Far"));
    init.ReadMember("m_panelOmni", m_panelOmni, ResPtr(""));
    InitReadArray(init, "m_videoOmni", m_videoOmni, "");
    w2_telescope::OnLoadInitStruct(init);
}

void w2_z03_n072::OnActivate()
{
    w2_telescope::OnActivate();
    ResPtr warning(m_isPlayerSendWarningName.c_str());
    bool sent = false;
    ReadSavedValue(warning, sent, false);
    // Once the warning is sent, later visits leave the panel to the telescope.
    if (!sent)
        PlayOnPanel(m_panelOmni, m_videoOmni[0]);
}

void w2_z03_n072::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
