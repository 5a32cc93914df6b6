#pragma once

#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace ai {

// Saves the game into a fixed file: after a time of play at the next
// arrival on a node, and whenever a command block asks for it. The save
// carries a preview of the screen, grabbed just before.
class AiAutoSave : public Ai, public LogicSingleton<AiAutoSave> {
public:
    static constexpr char kInstanceName[] = "AiAutoSave";
    // The menus' node, where a due autosave is dropped.
    static constexpr uint32_t kMenuWorld = 6;
    static constexpr uint32_t kMenuZone = 6;

    static Ai* Create();

    AiAutoSave();
    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Asks for a preview; the save follows when it comes.
    void AutoSave();

    bool IsDue() const { return m_due; }
    // Whether the count towards the next autosave runs.
    bool IsCounting() const { return m_timer.IsStarted(); }
    // The result of the last save tried, IO_ERROR_NONE before any.
    IOError GetLastResult() const { return m_lastResult; }
    const oxa::BasicString& GetFileName() const { return m_AutoSaveFileName; }

private:
    void OnAutoSaveTime(Timer& timer);
    void OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnPreviewGrabbed(orvo::Texture* texture);
    void StartCounting();

    uint32_t m_AutoSaveTick = 36000000;
    oxa::BasicString m_AutoSaveFileName{"autosave.ozms"};
    ResPtr m_savename;
    Timer m_timer{1000, false};
    bool m_due = false;
    IOError m_lastResult = IO_ERROR_NONE;
};

} // namespace ai
