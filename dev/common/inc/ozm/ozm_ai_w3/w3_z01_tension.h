#pragma once

// The tensiometer and the amulet node of zone 1.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai {

// A tensiometer: its slide stands on the key frame of the tension that
// other nodes store.
class w3_z01_n110 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_tensiometre_slide;
    ResPtr m_tensiometre_slide_video;
    // One key frame per tension, 0 to 8.
    ResPtr m_tensiometre_slide_video_KF[9];
    ResPtr m_tension;
};

// Runs a command block of the node as each amulet flashback starts and
// another as it ends, for as long as the node's context is loaded.
class w3_z01_n122 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnFlashbackStart();
    void OnFlashbackEnd();

    ResPtr m_beginAmulet;
    ResPtr m_endAmulet;
};

} // namespace ai
