#pragma once

#include <ozm_ai_worldkit/HeldButtonRegrab.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The family-tree bookcase of zone 7, node 30: five of its sixteen books,
// pulled in the order of the solution, open it onto node 250 of zone 1; a
// wrong order pushes the five back. The room has a tidy and a messed look,
// each with its own opening video.
class w1_z07_n030 : public Ai {
public:
    static constexpr int kBooks = 16;
    static constexpr int kPulled = 5;

    // Takes one book's clicks and hands them to the bookcase as a click on
    // that book; the connections it makes are its own and go with it.
    class BooksForwarder : public Ai {
    public:
        w1_z07_n030* owner = nullptr;
        uint32_t index = 0;

        void OnClick(tavik::Resource* book, bool& handled, bool& stop);
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnBookClick(uint32_t book);

    bool IsSolved() const { return m_solved; }
    int SelectedCount() const { return m_selectedCount; }
    uint32_t BibliIndex() const { return m_bibliIndex; }

private:
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyframe);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnOpeningFrame(tavik::Resource* video, uint32_t frame);
    void OnOpeningEnd(tavik::Resource* video);
    void CheckSolution();
    void ClearSelection();

    ResPtr m_BooksPanels[kBooks];
    ResPtr m_BooksVideos[kBooks];
    ResPtr m_BooksKeyframe[kBooks];
    ResPtr m_WinCommandBlock;
    uint32_t m_BooksGoodCombination[kPulled] = {};
    ResPtr m_HotspotToSwitchToNode250;
    ResPtr m_HotspotToSwitchToNode031;
    ResPtr m_HotspotToSwitchToNode032;
    ResPtr m_HotspotToSwitchToNode033;
    float m_AlphaShadowBookValue = 0.95f;
    ResPtr m_bibliPanel;
    ResPtr m_bibli2Panel;
    ResPtr m_bibliVideo[2];

    int32_t m_selected[kPulled] = {-1, -1, -1, -1, -1};
    int m_selectedCount = 0;
    BooksForwarder m_forwarders[kBooks];
    bool m_solved = false;
    bool m_liveActionPending = false;
    uint32_t m_bibliIndex = 0;
    uint32_t m_savedMode = 0;
};

// The pillow of zone 7, node 20, dragged along a rail that drives its
// video. Let go past the middle, it slides on to the end and stays moved,
// which uncovers the hotspot to the sub-node under it; otherwise it slides
// back. Each release is stored and taken into the save point.
class w1_z07_n020 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsPillowMoved() const { return pillowMoved; }

private:
    void OnGrab(tavik::Resource* pillow, bool& handled, bool& stop);
    void OnRelease(tavik::Resource* rail, float position);
    void OnSettle(tavik::Resource* rail);

    ResPtr m_pillowName;
    ResPtr m_rail;
    ResPtr m_panel;
    ResPtr m_hotspot;
    ResPtr m_video;
    ResPtr m_hotspotSubNode;

    bool pillowMoved = false;
    AiRailBindVideo railBinder;
};

// An object of zone 7, node 40, dragged along a rail over frames 1 to 30
// of its video: let go far enough it plays on to its end, otherwise back
// to its start, and it rests again. With the button still down over it
// when it has come to rest, the rail takes it again without a new click.
// It stays inert until the live-action scene of zone 6's node 10 was seen.
class w1_z07_n040 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsInert() const { return liveActionSeen; }

private:
    void OnGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFrame(tavik::Resource* video, uint32_t frame);
    void OnRelease(tavik::Resource* rail, float position);
    void OnEnd(tavik::Resource* video);

    ResPtr m_stateName;
    ResPtr m_rail;
    ResPtr m_panel;
    ResPtr m_hotspot;
    ResPtr m_video;

    // The value of "m_stateName": true while the scene is still to come.
    bool liveActionSeen = false;
    AiRailBindVideo railBinder;
    HeldButtonRegrab regrab;
};

} // namespace ai
