#pragma once

#include <ozm_ai_tavik/AiFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
struct KeyEvent;
struct MouseEvent;
} // namespace tavik

namespace ai {

class InitStruct;

// The node of the personality test that reads the player's palm: the six
// hand lines drawn as the test scored them, coloured and with the ambiance
// of the personality found. Escape or the second button goes back to the
// journal's node; the user controls' way out of a sub-node is refused.
class AiHandLines : public Ai {
public:
    static Ai* Create();

    static constexpr uint32_t kLineCount = 6;
    static constexpr uint32_t kVariantCount = 4;
    // The order in which the lines are drawn, and the index of each line's
    // geometries.
    enum Line : uint32_t {
        LINE_OFFSPRING = 0,
        LINE_LIFE = 1,
        LINE_FATE = 2,
        LINE_HEALTH = 3,
        LINE_HEAD = 4,
        LINE_HEART = 5
    };

    AiHandLines() = default;
    AiHandLines(const AiHandLines&) = delete;
    AiHandLines& operator=(const AiHandLines&) = delete;
    ~AiHandLines() override = default;

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    int8_t GetPersonalityType() const { return m_personalityType; }
    uint8_t GetLineValue(Line line) const { return m_lineValue[line]; }
    bool IsTestDone() const { return m_testDone; }

private:
    void ShowLine(Line line, uint8_t value);
    ResPtr* Ambiance();
    void LeaveToJournal();

    void OnKeyPress(const tavik::KeyEvent& event);
    void OnMouse(const tavik::MouseEvent& event);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);

    // Read from the init file, in its order.
    ResPtr m_testDoneVariable;
    ResPtr m_personalityTypeVariable;
    ResPtr m_handWidget;
    ResPtr m_headLineVariable;
    ResPtr m_fateLineVariable;
    ResPtr m_lifeLineVariable;
    ResPtr m_offspringLineVariable;
    ResPtr m_heartLineVariable;
    ResPtr m_healthLineVariable;
    ResPtr m_background;
    ResPtr m_glow;
    ResPtr m_handline[kLineCount][kVariantCount];
    ResPtr m_waterAmbiance;
    ResPtr m_fireAmbiance;
    ResPtr m_windAmbiance;

    AiFader m_backgroundFader;
    AiFader m_glowFader;
    AiFader m_lineFader[kLineCount];
    bool m_testDone = false;
    int8_t m_personalityType = 0;
    uint8_t m_lineValue[kLineCount] = {};
};

} // namespace ai
