#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 151: the lock of the scavenger gate. Under a lid lie three sliders
// and two hammers; each hammer stands at one of six positions and its
// two-way lever chooses which of two neighbouring sliders it holds, so that
// dragging a slider carries the hammers holding it. With both hammers at
// their keyholes and their levers pushed in, the bars slide, the lid closes
// by itself, the lock is recorded solved and the player goes back to the
// gate at node 150. The mechanism lives in ten state variables.
class w2_z12_n151 : public Ai {
public:
    static constexpr uint32_t kSliders = 3;
    static constexpr uint32_t kHammers = 2;
    static constexpr uint32_t kHammerPositions = 6;
    static constexpr uint32_t kSliderPositions = 4;
    // `m_activeSlider` after a click that matched no slider.
    static constexpr uint32_t kNoSlider = kSliders;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint8_t GetSliderPosition(uint32_t s) const { return s < kSliders ? m_sliderPos[s] : 0; }
    uint8_t GetHammerPosition(uint32_t k) const { return k < kHammers ? m_hammerPos[k] : 0; }
    uint8_t GetHammerHold(uint32_t k) const { return k < kHammers ? m_hammerHold[k] : 0; }
    bool IsHammerHooked(uint32_t k) const { return k < kHammers && m_hammerHooked[k]; }
    bool IsKeyIn(uint32_t k) const { return k < kHammers && m_hammerKeyEnter[k]; }
    float GetRailPosition(uint32_t p) const { return p < kSliderPositions ? m_railPos[p] : 0.0f; }
    bool IsLeaving() const { return m_leaving; }
    bool AreSlidersReady() const { return m_slidersReady; }

private:
    void UpdateSliderHotspots();
    void PlaceHammer(uint32_t k);
    void ComputeRailPositions();
    bool BothKeysIn() const { return m_hammerKeyEnter[0] && m_hammerKeyEnter[1]; }
    // The lever rail, video and hotspot of hammer k at its position.
    ResPtr& LeverRail(uint32_t k) { return m_hammerRail[k][m_hammerPos[k]]; }
    ResPtr& LeverHotspot(uint32_t k) { return m_hammerHotspot[k][m_hammerPos[k]]; }
    void HoldLever(uint32_t k);
    void ReleaseLever(uint32_t k);
    void LockSlider(uint32_t s);
    void Carry(uint32_t k, uint32_t s, ResPtr& slideVideo);
    void EnableSliderPanels(bool enable);
    void SetSliderHotspotClicks(bool enable);
    void CloseLid();
    // Input is held at most once by this node, and given back once.
    void HoldInput();
    void FreeInput();

    void OnLidClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLidMoveFinished(tavik::Resource* rail);
    void OnLidRailReleased(tavik::Resource* rail, float value);
    void OnSliderClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnSliderRailReleased(tavik::Resource* rail, float value);
    void OnSliderMoveFinished(tavik::Resource* rail);
    void OnHammerRailReleased(tavik::Resource* rail, float value);
    void OnHammerClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHammerControlPointChanged(tavik::Resource* rail, float value, uint32_t k);
    void OnHammerMoveFinished(tavik::Resource* rail, uint32_t k);
    void OnBarVideoLastFrame(tavik::Resource* video);
    void OnBackRequest(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& veto);

    oxa::BasicString m_sliderName[kSliders];
    oxa::BasicString m_hammerName[kHammers];
    oxa::BasicString m_hammerControlPointName[kHammers];
    oxa::BasicString m_hammerKeyEnterName[kHammers];
    oxa::BasicString m_puzzleGateFinishName;
    uint8_t m_framesPerStep = 24;
    float m_railPos[kSliderPositions] = {};
    bool m_leaving = false;
    ResPtr m_couverclePanel, m_couvercleVideo;
    ResPtr m_couvercleOuvert_kf;
    ResPtr m_couvercleRail, m_couvercleHotspot;
    AiRailBindVideo m_couvercleBinder;
    bool m_lidOpened = false;
    bool m_lidOpening = false;
    ResPtr m_barrePanel[kSliders], m_barreVideo[kSliders];
    ResPtr m_barreGauchePanel, m_barreGaucheVideo;
    ResPtr m_sliderPanel[kSliders], m_sliderVideo[kSliders], m_sliderRail[kSliders], m_sliderHotspot[kSliders];
    AiRailBindVideo m_sliderBinder[kSliders];
    uint8_t m_previousSliderPos = 0;
    uint8_t m_activeSlider = 0;
    uint8_t m_sliderPos[kSliders] = {};
    ResPtr m_hammerPanel[kHammers];
    ResPtr m_hammerVideo[kHammers][kHammerPositions];
    ResPtr m_hammerRail[kHammers][kHammerPositions];
    ResPtr m_hammerHotspot[kHammers][kHammerPositions];
    ResPtr m_hammerSlideVideo[kHammers][2];
    AiRailBindVideo m_hammerBinder[kHammers][kHammerPositions];
    ResPtr m_hammerSerrureVideo[kHammers];
    uint8_t m_activeHammer = 0;
    uint8_t m_hammerPos[kHammers] = {};
    float m_hammerControlPoint[kHammers] = {};
    bool m_hammerHooked[kHammers] = {};
    bool m_hammerKeyEnter[kHammers] = {};
    uint8_t m_hammerHold[kHammers] = {};
    float m_lidValue = 0.0f;
    bool m_slidersReady = true;
    bool m_inputHeld = false;
};

} // namespace ai
