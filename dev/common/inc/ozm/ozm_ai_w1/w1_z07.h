#pragma once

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

} // namespace ai
