#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A thing shown as a video on a panel that one click opens: the opening
// part of the video plays, then the hotspot into the sub-node is enabled.
// Coming back from the sub-node, the closing part plays first.
class AiOpenToSubnode : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsOpened() const { return m_opened; }
    bool IsClosing() const { return m_closing; }

private:
    void OnPanelClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnVideoLastFrame(tavik::Resource* video);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);

    ResPtr m_panel;
    ResPtr m_video;
    ResPtr m_videoKeyframeOpen;
    ResPtr m_subnodeHotspot;
    oxa::BasicString m_subnodeName;
    bool m_opened = false;
    bool m_closing = false;
    ResPtr m_canOpen;
    bool m_canOpenValue = false;
};

} // namespace ai
