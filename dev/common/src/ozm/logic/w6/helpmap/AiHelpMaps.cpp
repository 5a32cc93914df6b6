/*
 * Drives the help maps, where puzzles appear as icons with a building, a name and hint texts. The
 * template does the shared work: loading fills parallel arrays, and each activation turns them
 * into a fresh set of icons before the base map starts. Four explicit instantiations give the
 * puzzle count and the first puzzle id of a map. The Ostrel map adds three map levels on top: it
 * sorts its icons by level, and a level button then switches the map panel, the button states and
 * the icons together.
 */
#include <ozm_ai_w6/AiHelpMaps.h>

#include "../menu/MenuInit.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::PlayButtonAction;
using menu::ReadHandle;

} // namespace

template <uint32_t N, uint32_t First>
void AiHelpMapPuzzles<N, First>::OnLoadInitStruct(InitStruct& init)
{
    AiHelpMap::OnLoadInitStruct(init);
    InitReadArray(init, "m_icons_button", m_iconsButton, "");
    InitReadArray(init, "m_buildings_button", m_buildingsButton, "");
    InitReadArray(init, "m_buildings_button_states", m_buildingsButtonStates, "");
    InitReadArray(init, "m_hintTexts", m_hintTexts, "");
    InitReadArray(init, "m_puzzleName", m_puzzleName, "");
}

// Index i ties the arrays together: the button, building, state, hints and name at i belong to
// puzzle First + i. With N = 9 and First = 10, i = 8 asks for puzzle 18, the last of that map.
template <uint32_t N, uint32_t First>
void AiHelpMapPuzzles<N, First>::BuildIcons()
{
    // Activation can happen more than once, so the old icons go first; otherwise each visit would
    // add another N.
    ClearIcons();
    const AiHelpMapManager& puzzles = AiHelpMapManager::GetInstance();
    for (uint32_t i = 0; i < N; ++i) {
        PuzzleIcon icon;
        icon.iconWidget = m_iconsButton[i];
        icon.building = m_buildingsButton[i];
        for (uint32_t level = 0; level < kHintLevels; ++level)
            icon.hintTexts[level] = m_hintTexts[i][level];
        icon.name = m_puzzleName[i];
        // The visited flag is read here and kept in the icon, so a puzzle visited later shows up
        // only after the next build.
        icon.visited = puzzles.IsPuzzleVisited(First + i);
        PanelSetState(m_buildingsButton[i], m_buildingsButtonStates[i]);
        GeometrySetVisibility(m_buildingsButton[i], false);
        AddIcon(icon);
    }
}

template <uint32_t N, uint32_t First>
void AiHelpMapPuzzles<N, First>::OnActivate()
{
    // The icons must exist before the base class activates, which is why the build comes first.
    BuildIcons();
    AiHelpMap::OnActivate();
}

// The template bodies live in this source file, so each N and First pair in use needs a line here.
// The id ranges join without overlap: 0 to 5, 6 to 9, 10 to 18 and 19 to 24.
template class AiHelpMapPuzzles<6, 0>;
template class AiHelpMapPuzzles<6, 19>;
template class AiHelpMapPuzzles<9, 10>;
template class AiHelpMapPuzzles<4, 6>;

Ai* AiHelpMapBellwarth::Create() { return CreateLogic<AiHelpMapBellwarth>(); }
Ai* AiHelpMapWelkmoor::Create() { return CreateLogic<AiHelpMapWelkmoor>(); }
Ai* AiHelpMapQuellis::Create() { return CreateLogic<AiHelpMapQuellis>(); }
Ai* AiHelpMapOstrel::Create() { return CreateLogic<AiHelpMapOstrel>(); }

void AiHelpMapOstrel::OnLoadInitStruct(InitStruct& init)
{
    AiHelpMapPuzzles::OnLoadInitStruct(init);
    ReadHandle(init, "m_level1Button", m_levelButtons[0], "");
    ReadHandle(init, "m_level2Button", m_levelButtons[1], "");
    ReadHandle(init, "m_level3Button", m_levelButtons[2], "");
    ReadHandle(init, "m_mapPanelLevel1", m_mapPanels[0], "");
    ReadHandle(init, "m_mapPanelLevel2", m_mapPanels[1], "");
    ReadHandle(init, "m_mapPanelLevel3", m_mapPanels[2], "");
    ReadHandle(init, "m_mapPanelLevel1State", m_mapPanelStates[0], "");
    ReadHandle(init, "m_mapPanelLevel2State", m_mapPanelStates[1], "");
    ReadHandle(init, "m_mapPanelLevel3State", m_mapPanelStates[2], "");
}

// Calls the base map's activation directly instead of the template's, which would build the icons
// a second time. The level lists hold copies of the icons, so they are emptied and refilled right
// after each build.
void AiHelpMapOstrel::OnActivate()
{
    BuildIcons();
    for (std::vector<PuzzleIcon>& icons : m_levelIcons)
        icons.clear();
    // The first map level has no puzzle; the second holds 0 and 1, the
    // third 2 and 3.
    for (uint32_t i = 0; i < kPuzzleCount; ++i)
        m_levelIcons[i < 2 ? 1 : 2].push_back(GetIcons()[i]);

    AiUserControls& controls = AiUserControls::GetInstance();
    using Handler = void (AiHelpMapOstrel::*)(tavik::Resource*, bool&, bool&);
    const Handler handlers[kMapLevels] = {&AiHelpMapOstrel::OnLevel1Press, &AiHelpMapOstrel::OnLevel2Press,
                                          &AiHelpMapOstrel::OnLevel3Press};
    for (uint32_t level = 0; level < kMapLevels; ++level)
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_levelButtons[level]), this, handlers[level],
                                        m_levelButtons[level], AiUserControls::CURSOR_STATE_BUTTON);
    for (uint32_t level = 0; level < kMapLevels; ++level) {
        PanelSetState(m_mapPanels[level], m_mapPanelStates[level]);
        GeometrySetVisibility(m_mapPanels[level], level == 0);
        WidgetButtonSetState(m_levelButtons[level], level == 0 ? BUTTON_STATE_SELECTED : BUTTON_STATE_NORMAL);
    }
    AiHelpMap::OnActivate();
    // Comes after the base activation, so the visibility set for level 0 is the last applied.
    SelectMapLevel(0);
}

void AiHelpMapOstrel::SelectMapLevel(uint32_t level)
{
    if (level >= kMapLevels)
        return;
    // Hint level and selection are dropped only on a real change of level; pressing the button of
    // the current level keeps them.
    if (level != m_currentMapLevel) {
        SelectHintLevel(0);
        ClearSelection();
    }
    m_currentMapLevel = level;
    for (uint32_t i = 0; i < kMapLevels; ++i) {
        for (PuzzleIcon& icon : m_levelIcons[i]) {
            // An icon shows whenever its level is current, but its building also needs the puzzle
            // to be visited. On level 1, with only puzzle 0 visited, both icons of that level show
            // and one building does.
            const bool shown = i == m_currentMapLevel;
            GeometrySetVisibility(icon.building, shown && icon.visited);
            WidgetVisible(icon.iconWidget, shown);
        }
    }
}

void AiHelpMapOstrel::OnLevel1Press(tavik::Resource*, bool& handled, bool& stop) { OnLevelPress(handled, stop, 0); }
void AiHelpMapOstrel::OnLevel2Press(tavik::Resource*, bool& handled, bool& stop) { OnLevelPress(handled, stop, 1); }
void AiHelpMapOstrel::OnLevel3Press(tavik::Resource*, bool& handled, bool& stop) { OnLevelPress(handled, stop, 2); }

void AiHelpMapOstrel::OnLevelPress(bool& handled, bool& stop, uint32_t level)
{
    handled = stop = true;
    SelectMapLevel(level);
    PlayButtonAction();
    // SelectMapLevel touches icons only, so the panels and button states are switched here,
    // leaving exactly one of each active.
    for (uint32_t i = 0; i < kMapLevels; ++i) {
        GeometrySetVisibility(m_mapPanels[i], i == level);
        WidgetButtonSetState(m_levelButtons[i], i == level ? BUTTON_STATE_SELECTED : BUTTON_STATE_NORMAL);
    }
}

} // namespace ai
