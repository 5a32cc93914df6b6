/*
 * Shows a personality test's result as coloured lines drawn on a hand, with a background, a glow
 * and an ambient sound. Activation reads the scores and the type from game variables first,
 * because ShowLine and Ambiance both depend on m_personalityType. The interface bar and the menu
 * manager are switched off while the screen is active, and deactivation switches them back on. The
 * menu key or a right press leads to the journal's node, while the ordinary way out of a sub-node
 * is refused.
 */
#include <ozm_ai_tavik/AiHandLines.h>

#include "../core/MenuKey.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InputEvents.h>

#include <cstdio>

namespace ai {

namespace {

const char kVariablePrefix[] = "global.state.personality_test.";
// The journal's node, where the test's pages are.
constexpr uint32_t kJournalWorld = 6;
constexpr uint32_t kJournalZone = 6;
constexpr uint32_t kJournalNode = 111;
// A line scored 0 or 1 is not drawn; 2 to 5 draw one of its four variants.
constexpr uint8_t kFirstShownValue = 2;
// The range must span exactly kVariantCount scores, since ShowLine uses the distance from the top
// score as the variant's index.
constexpr uint8_t kLastShownValue = 5;

// The colour of the lines by personality type.
struct LineColour {
    float red, green, blue;
};
// Indexed by m_personalityType with the same numbering as Ambiance: 0 is yellow with wind, 1 blue
// with water, 2 red with fire. A new type needs an entry in both places.
constexpr LineColour kLineColours[] = {{0.75f, 0.75f, 0.0f}, {0.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.0f}};

// The alpha goes to zero before the geometry becomes visible; the other way round, it could show
// at its old opacity before the fade begins.
void FadeIn(AiFader& fader, ResPtr& geometry)
{
    GeometrySetBlendAlpha(geometry, 0.0f);
    GeometrySetVisibility(geometry, true);
    fader.Fade(geometry, 1.0f, 0.0f, 1.0f);
}

} // namespace

Ai* AiHandLines::Create() { return CreateLogic<AiHandLines>(); }

// Only the names of variables, geometry and sounds are read here. The scores and the type behind
// them are fetched in OnActivate, so each activation shows their current values.
void AiHandLines::OnLoadInitStruct(InitStruct& init)
{
    const oxa::BasicString variable(kVariablePrefix);
    const oxa::BasicString none("");
    init.ReadMember("m_player_personality_testDone_variable", m_testDoneVariable, ResPtr(variable));
    init.ReadMember("m_player_personality_type", m_personalityTypeVariable, ResPtr(variable));
    init.ReadMember("m_handWidget", m_handWidget, ResPtr("w6_z06_n111.journal_ui.handkerchief_button"));
    init.ReadMember("m_testPersonalityHeadLine", m_headLineVariable, ResPtr(variable));
    init.ReadMember("m_testPersonalityFateLine", m_fateLineVariable, ResPtr(variable));
    init.ReadMember("m_testPersonalityLifeLine", m_lifeLineVariable, ResPtr(variable));
    init.ReadMember("m_testPersonalityOffspringLine", m_offspringLineVariable, ResPtr(variable));
    init.ReadMember("m_testPersonalityHeartLine", m_heartLineVariable, ResPtr(variable));
    init.ReadMember("m_testPersonalityHealthLine", m_healthLineVariable, ResPtr(variable));
    init.ReadMember("m_handline_background", m_background, ResPtr(none));
    init.ReadMember("m_handline_glow", m_glow, ResPtr(none));
    for (uint32_t line = 0; line < kLineCount; ++line)
        for (uint32_t variant = 0; variant < kVariantCount; ++variant) {
            char name[32];
            std::snprintf(name, sizeof name, "m_handline[%u][%u]", line, variant);
            init.ReadMember(name, m_handline[line][variant], ResPtr(none));
        }
    init.ReadMember("m_waterAmbiance", m_waterAmbiance, ResPtr(none));
    init.ReadMember("m_fireAmbiance", m_fireAmbiance, ResPtr(none));
    init.ReadMember("m_windAmbiance", m_windAmbiance, ResPtr(none));
}

void AiHandLines::OnActivate()
{
    VariableGetValue(m_testDoneVariable, m_testDone);
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(false);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().Enabled(false);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &AiHandLines::OnKeyPress);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &AiHandLines::OnMouse);
    if (AiUserControls::HasInstance())
        Connect(AiUserControls::GetInstance().m_signalExitSubnode, this, &AiHandLines::OnExitSubnode);

    VariableGetValue(m_personalityTypeVariable, m_personalityType);
    // The order pairs each variable with its row of images: the offspring score lands in
    // m_lineValue[0] and picks from m_handline[0]. Reordering this table alone would draw one line
    // with another's score.
    ResPtr* const lineVariables[kLineCount] = {&m_offspringLineVariable, &m_lifeLineVariable, &m_fateLineVariable,
                                               &m_healthLineVariable,    &m_headLineVariable, &m_heartLineVariable};
    for (uint32_t line = 0; line < kLineCount; ++line)
        VariableGetValue(*lineVariables[line], m_lineValue[line]);

    FadeIn(m_backgroundFader, m_background);
    FadeIn(m_glowFader, m_glow);
    for (uint32_t line = 0; line < kLineCount; ++line)
        ShowLine(static_cast<Line>(line), m_lineValue[line]);
    // The pointer is null for a type without a sound; Exist covers a sound that is named but not
    // there.
    if (ResPtr* ambiance = Ambiance(); ambiance && ambiance->Exist())
        SoundPlay(*ambiance);
}

void AiHandLines::OnDesactivate()
{
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(true);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().Enabled(true);
    // The type is still the one read in OnActivate, so this picks the same sound that was started
    // there.
    if (ResPtr* ambiance = Ambiance(); ambiance && ambiance->Exist())
        SoundStop(*ambiance);
}

// A score of 5 picks variant 0 and a score of 2 picks variant 3. The two early returns keep that
// index within 0 to 3: a score of 6 would give -1, and a score of 1 would give 4.
void AiHandLines::ShowLine(Line line, uint8_t value)
{
    if (value > kLastShownValue)
        return;
    if (value < kFirstShownValue) {
        for (ResPtr& variant : m_handline[line])
            GeometrySetVisibility(variant, false);
        return;
    }
    // The higher the score, the earlier the variant.
    ResPtr& variant = m_handline[line][kLastShownValue - value];
    FadeIn(m_lineFader[line], variant);
    // A type outside the table leaves the geometry's colour as it is. The sign is tested before
    // the cast, which would turn a negative type into a huge index.
    if (m_personalityType >= 0 && static_cast<std::size_t>(m_personalityType) < std::size(kLineColours)) {
        const LineColour& colour = kLineColours[m_personalityType];
        variant.Cast<tavik::GeometryResource>()->SetEmittedBlendColor(colour.red, colour.green, colour.blue);
    }
}

// The sound of the personality: wind, water, fire; none for another type.
ResPtr* AiHandLines::Ambiance()
{
    switch (m_personalityType) {
    case 0: return &m_windAmbiance;
    case 1: return &m_waterAmbiance;
    case 2: return &m_fireAmbiance;
    default: return nullptr;
    }
}

void AiHandLines::LeaveToJournal() { ContextChangeNoLastNodeUpdate(kJournalWorld, kJournalZone, kJournalNode); }

void AiHandLines::OnKeyPress(const tavik::KeyEvent& event)
{
    if (event.m_Key == detail::kMenuKey)
        LeaveToJournal();
}

void AiHandLines::OnMouse(const tavik::MouseEvent& event)
{
    // Only the press counts, so the release that follows does not ask for the journal a second
    // time.
    if (event.m_Button == tavik::MouseEvent::BUTTON_RIGHT && event.m_State == tavik::MouseEvent::STATE_PRESSED)
        LeaveToJournal();
}

// AiUserControls::LeaveSubnode emits this signal with the count at zero and changes the context
// only if it is still zero, so one increment refuses the exit. LeaveToJournal calls the context
// service directly and does not pass through this check.
void AiHandLines::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

} // namespace ai
