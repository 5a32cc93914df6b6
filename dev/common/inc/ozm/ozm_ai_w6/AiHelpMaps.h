#pragma once

#include <ozm_ai_w6/AiHelpMap.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <vector>

namespace ai {

// A world's help map of N puzzles, the game's puzzles First to First + N - 1:
// their icons, buildings with the state each shows, hints and names from the
// init file, and whether each was visited from the help-map service.
template <uint32_t N, uint32_t First>
class AiHelpMapPuzzles : public AiHelpMap {
public:
    static constexpr uint32_t kPuzzleCount = N;
    static constexpr uint32_t kFirstPuzzle = First;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    // Builds the records anew, each handed to AddIcon, and returns them.
    void BuildIcons();

    ResPtr m_iconsButton[N];
    ResPtr m_buildingsButton[N];
    ResPtr m_buildingsButtonStates[N];
    ResPtr m_hintTexts[N][kHintLevels];
    ResPtr m_puzzleName[N];
};

class AiHelpMapBellwarth : public AiHelpMapPuzzles<6, 0> {
public:
    static Ai* Create();
};

class AiHelpMapWelkmoor : public AiHelpMapPuzzles<6, 19> {
public:
    static Ai* Create();
};

class AiHelpMapQuellis : public AiHelpMapPuzzles<9, 10> {
public:
    static Ai* Create();
};

// Drawn on three map levels, each with its panel and button, showing only
// the icons of the chosen level: none on the first, puzzles 0 and 1 on the
// second, 2 and 3 on the third.
class AiHelpMapOstrel : public AiHelpMapPuzzles<4, 6> {
public:
    static constexpr uint32_t kMapLevels = 3;
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void SelectMapLevel(uint32_t level);
    uint32_t GetMapLevel() const { return m_currentMapLevel; }

private:
    void OnLevel1Press(tavik::Resource* button, bool& handled, bool& stop);
    void OnLevel2Press(tavik::Resource* button, bool& handled, bool& stop);
    void OnLevel3Press(tavik::Resource* button, bool& handled, bool& stop);
    void OnLevelPress(bool& handled, bool& stop, uint32_t level);

    ResPtr m_levelButtons[kMapLevels];
    ResPtr m_mapPanels[kMapLevels];
    ResPtr m_mapPanelStates[kMapLevels];
    std::vector<PuzzleIcon> m_levelIcons[kMapLevels];
    uint32_t m_currentMapLevel = 0;
};

} // namespace ai
