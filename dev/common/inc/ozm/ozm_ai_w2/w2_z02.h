#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 010: the foghorn whose handle springs back, the mailbox whose open
// door leads to node 011, and the podium that rises with the linking book
// and stays up only when the player comes back from the book's side.
class w2_z02_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsPodiumUp() const { return m_podiumUp; }
    bool IsMailboxOpen() const { return m_mailboxOpen; }

private:
    void OnFogHornHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFogHornRailChanged(tavik::Resource* rail, float position);
    void OnFogHornRailReleased(tavik::Resource* rail, float position);
    void OnFogHornVideoLastFrame(tavik::Resource* video);
    void OnMailboxHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnMailboxRailChanged(tavik::Resource* rail, float position);
    void OnMailboxRailReleased(tavik::Resource* rail, float position);
    void OnMailboxVideoLastFrame(tavik::Resource* video);
    void OnLinkingBookPanelClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnLinkingBookVideoLastFrame(tavik::Resource* video);
    void OnFirstFrame();
    void UpdateMailbox();
    void UpdateLinkingBookPanel();
    void EnablePassage(bool enable);
    void WriteState();

    ResPtr m_foghorn_panel;
    ResPtr m_linkingbook_panel;
    ResPtr m_mailbox_panel;
    ResPtr m_foghorn_panel_video;
    ResPtr m_linkingbook_panel_video;
    ResPtr m_linkingbook_panel_texture;
    ResPtr m_mailbox_panel_video;
    ResPtr m_mailbox_last_frame;
    ResPtr m_fogHornRail;
    ResPtr m_fogHornHotspot;
    ResPtr m_mailboxRail;
    ResPtr m_mailboxHotspot;
    ResPtr m_h_to_w2_z02_n011;
    ResPtr m_h_to_w2_z02_n012;
    ResPtr m_podiumup_variable;
    ResPtr m_mailBox_open_variable;
    ResPtr m_last_node_variable;
    bool m_podiumUp = false;
    bool m_mailboxOpen = false;
    oxa::BasicString m_lastNode;
    OneShotFrame m_firstFrame;
};

// Node 012: the linking book dragged open along a rail; once open, its page
// previews the fly-by, and a click on the page takes the player home to
// world 1.
class w2_z02_n012 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBookOpen() const { return m_bookOpen; }
    bool HoldsTransition() const { return static_cast<bool>(m_transition); }

private:
    void OnRailBookClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnBookRailReleased(tavik::Resource* rail, float position);
    void OnBookRailChanged(tavik::Resource* rail, float position);
    void OnBookRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBookVideoLastFrame(tavik::Resource* video);
    void OnFlyByHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFlyByIntroLastFrame(tavik::Resource* video);

    ResPtr m_rail_book;
    ResPtr m_hotspotRailBook;
    ResPtr m_linking_book_panel;
    ResPtr m_flyby_panel;
    ResPtr m_flyby_fullscreen_panel;
    ResPtr m_linking_book_panel_state;
    ResPtr m_flyby_panel_state[2];
    ResPtr m_flyby_fullscreen_panel_state;
    ResPtr m_linking_book_panel_state_kf;
    ResPtr m_h_to_w4_z01_n010;
    OwnedTransition m_transition;
    bool m_bookOpen = false;
    uint32_t m_bookKeyFrame = 0;
};

// Node 020: a second mailbox, whose open door (frame 1 of its video) leads
// to node 021.
class w2_z02_n020 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsMailboxOpen() const { return m_mailboxOpen; }

private:
    void OnMailboxHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnMailboxRailChanged(tavik::Resource* rail, float position);
    void OnMailboxRailReleased(tavik::Resource* rail, float position);
    void OnMailboxVideoLastFrame(tavik::Resource* video);
    void OnFirstFrame();
    void UpdateMailbox();
    void WriteState();

    ResPtr m_mailbox_panel;
    ResPtr m_mailbox_panel_video;
    ResPtr m_mailbox_last_frame;
    ResPtr m_mailboxRail;
    ResPtr m_mailboxHotspot;
    ResPtr m_h_to_w2_z02_n021;
    ResPtr m_mailBox_open_variable;
    bool m_mailboxOpen = false;
    OneShotFrame m_firstFrame;
};

// Node 190: the parasail. The first click towards node 230 rides it to zone
// 12 and records the ride; once recorded, the same hotspot walks to node 230.
class w2_z02_n190 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool HoldsTransition() const { return static_cast<bool>(m_transition); }

private:
    void OnHotspotN230Click(tavik::Resource* hotspot, bool& handled, bool& stop);

    ResPtr m_h_to_w2_z12_n010;
    ResPtr m_h_to_w2_z02_n230;
    ResPtr m_parasail_panel;
    ResPtr m_parasail_shaking_panel;
    ResPtr m_plante_panel;
    ResPtr m_parasail_panel_video;
    ResPtr m_parasail_shaking_panel_video;
    ResPtr m_plante_panel_video[2];
    oxa::BasicString m_layer[2];
    ResPtr m_layer_default;
    oxa::BasicString m_joyrideDoneVariable;
    bool m_joyrideDone = false;
    OwnedTransition m_transition;
};

} // namespace ai
