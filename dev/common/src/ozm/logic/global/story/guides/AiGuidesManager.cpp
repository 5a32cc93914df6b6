/*
 * Runs the guides of three kinds, fire, water and wind, each kind with a list of guides of which
 * one is current. Activation restores the current guides from saved positions or draws new ones.
 * Entering a node refreshes the personality and the hotspots, then leaves visibility and look-ats
 * to the next frame. A current guide found at the player's node stays if the player carries what
 * it accepts; otherwise it is hidden and another guide of its list becomes current, usually when a
 * look-at ends. New positions are written to the variables and the save point updated.
 */
#include <ozm_ai_global/AiGuidesManager.h>

#include <ozm_ai_global/AiGeometryColorController.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <algorithm>

namespace ai {

namespace {

constexpr float kLookAtSpeed = 0.7f;
constexpr char kWaitingLookAt[] = "lookat_guide_waiting";

// The guide lists as the init-file reader sees them: reading an element
// makes a new guide of the list's kind in its place.
template <class Kind>
class GuideListReader {
public:
    explicit GuideListReader(AiGuidesManager::GuideList& list) : m_list(list) {}
    void resize(std::size_t size) { m_list.resize(size); }

    class Element {
    public:
        explicit Element(std::unique_ptr<AiGuidesManager::Guide>& slot) : m_slot(slot) {}
        void Serialize(InitStruct& init)
        {
            // Replacing the guide destroys the one that was in the slot, so a raw pointer to it
            // would dangle; ReadGuideList clears the current guide for that reason.
            m_slot = std::make_unique<Kind>();
            m_slot->LoadInitStruct(init);
        }

    private:
        std::unique_ptr<AiGuidesManager::Guide>& m_slot;
    };
    Element operator[](std::size_t index) { return Element(m_list[index]); }

private:
    AiGuidesManager::GuideList& m_list;
};

// A draw in [0, count): the float scaling may round up to count itself.
uint32_t DrawIndex(oxa::RandomUniform& random, std::size_t count)
{
    // The count must not be 0, or count - 1 would wrap around. For a count of 3, a draw of 1.4
    // gives 1, and 2.7 or a rounded 3.0 gives 2.
    const float drawn = random.Random(0.0f, static_cast<float>(count));
    const uint32_t last = static_cast<uint32_t>(count - 1);
    return drawn >= static_cast<float>(last) ? last : static_cast<uint32_t>(drawn);
}

// Does nothing while no user controls exist, so callers need not check for them.
void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(mode);
}

void UpdateSavePoint()
{
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace

// The row number is also used as the slot in m_kinds, so the rows must keep the order of the
// slots. The code is compared with the player's personality, and the look-at name leads
// OnEndLookAt back to the kind.
const AiGuidesManager::KindTraits AiGuidesManager::kKindTraits[kKindCount] = {
    {KIND_FIRE, "lookat_fire_guide", "global.state.3guides_puzzle.FireGuidePosition"},
    {KIND_WATER, "lookat_water_guide_hiding", "global.state.3guides_puzzle.WaterGuidePosition"},
    {KIND_WIND, "lookat_wind_guide_hiding", "global.state.3guides_puzzle.WindGuidePosition"},
};

Ai* AiGuidesManager::Create() { return CreateLogic<AiGuidesManager>(); }

AiGuidesManager::AiGuidesManager() = default;

AiGuidesManager::~AiGuidesManager()
{
    // The current guide is a plain pointer into the list that owns it, so it is cleared before the
    // guides are destroyed.
    for (Kind& kind : m_kinds) {
        kind.current = nullptr;
        kind.guides.clear();
    }
}

uint32_t AiGuidesManager::AcceptedEmitterType(GuideKind kind)
{
    switch (kind) {
    case KIND_FIRE:
        return AiCarryParticle::EMITTER_FIRE;
    case KIND_WATER:
        return AiCarryParticle::EMITTER_WATER;
    // Wind shares the return after the switch, which also gives a value outside the three kinds a
    // defined result.
    case KIND_WIND:
        break;
    }
    return AiCarryParticle::EMITTER_WIND;
}

bool AiGuidesManager::IsCarrying()
{
    // The instance test must come first: callers rely on a true result to use the carry logic
    // without checking again.
    return AiCarryParticle::HasInstance() &&
           AiCarryParticle::GetInstance().GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED;
}

bool AiGuidesManager::IsAtCurrentNode(const oxa::BasicString& node)
{
    // Numbers a name does not give keep values no context has.
    uint32_t world = ~0u, zone = ~0u, number = ~0u;
    ContextGetWorldZoneNode(node, world, zone, number);
    uint32_t currentWorld = 0, currentZone = 0, currentNode = 0;
    ContextGetCurrent(currentWorld, currentZone, currentNode);
    return world == currentWorld && zone == currentZone && number == currentNode;
}

bool AiGuidesManager::IsCurrentAtNode(KindSlot slot) const
{
    const Guide* const current = m_kinds[slot].current;
    return current && current->IsAtCurrentNode();
}

void AiGuidesManager::ReadGuideList(InitStruct& init, KindSlot slot, const char* name)
{
    GuideList& guides = m_kinds[slot].guides;
    // The list is made anew: no current guide may point into the old one.
    m_kinds[slot].current = nullptr;
    // The slot decides which guide class the reader creates; after loading, the lists are handled
    // through the common Guide base.
    switch (slot) {
    case SLOT_FIRE: {
        GuideListReader<FireGuide> reader(guides);
        init.ReadList(name, reader);
        break;
    }
    case SLOT_WATER: {
        GuideListReader<WaterGuide> reader(guides);
        init.ReadList(name, reader);
        break;
    }
    case SLOT_WIND: {
        GuideListReader<WindGuide> reader(guides);
        init.ReadList(name, reader);
        break;
    }
    }
}

void AiGuidesManager::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_player_personality_var", m_personalityVariable, ResPtr("player_personality_var"));
    init.ReadMember("m_player_personality_test_done_var", m_testDoneVariable, ResPtr("player_personality_testDone"));
    // The same default as the test-done variable's.
    init.ReadMember("m_guidePuzzleWon_var", m_puzzleWonVariable, ResPtr("player_personality_testDone"));
    init.ReadMember("m_aiGeoColorController", m_colorControllerRes, ResPtr("NULL"));
    init.ReadMember("m_offrand_effect", m_offrandEffect, ResPtr("NULL"));
    init.ReadMember("m_offrand_effect_emitter_dummy", m_offrandEffectEmitterDummy, ResPtr("NULL"));
    ReadGuideList(init, SLOT_FIRE, "fireGuides");
    ReadGuideList(init, SLOT_WATER, "waterGuides");
    ReadGuideList(init, SLOT_WIND, "windGuides");
    Connect(ContextGetSignalActivate(), this, &AiGuidesManager::OnActivateContext, 1);
    Connect(ContextGetSignalDeactivate(), this, &AiGuidesManager::OnDesactivateContext, 0);
}

void AiGuidesManager::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &AiGuidesManager::OnEndLookAt, 0);
    if (AiCarryParticle::HasInstance())
        Connect(AiCarryParticle::GetInstance().GetSignalPickedParticleKill(), this,
                &AiGuidesManager::OnPickedParticleKill, 0);
    // One unusable position renews all three kinds: if just the wind position is unset, fire and
    // water are drawn again too. An empty list has the same effect, since no position lies within
    // it.
    bool renew = false;
    for (uint32_t slot = 0; slot < kKindCount; ++slot) {
        Kind& kind = m_kinds[slot];
        VariableGetValue(ResPtr(kKindTraits[slot].positionVariable), kind.position);
        // A saved position beyond its list (a changed init file, a corrupt
        // save) names no guide: it counts as unset.
        if (kind.position == kUnsetPosition || kind.position >= kind.guides.size())
            renew = true;
    }
    // Read here so that the personality and the test result are known before the first context
    // activation.
    UpdatePersonality();
    if (renew)
        SetGuidesStartPosition();
    else
        LoadGuidesStartPosition();
    m_colorController = nullptr;
    // The cast gives null if the named logic is of another class, so the pointer must be tested
    // before use.
    if (m_colorControllerRes.Exist())
        m_colorController = dynamic_cast<AiGeometryColorController*>(GetAiInstance(m_colorControllerRes));
}

void AiGuidesManager::OnDesactivate()
{
    DisableConnection(ContextGetSignalActivate(), this, &AiGuidesManager::OnActivateContext);
    DisableConnection(ContextGetSignalDeactivate(), this, &AiGuidesManager::OnDesactivateContext);
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &AiGuidesManager::OnEndLookAt);
}

void AiGuidesManager::ResPause()
{
    if (!IsGuidePuzzleWon()) {
        // Every guide at the node hides and moves at once: no look-at while
        // the game is paused.
        if (AiCarryParticle::HasInstance()) {
            AiCarryParticle& carry = AiCarryParticle::GetInstance();
            // While the flag is set, ManageGuideAppearance hides and moves a guide directly
            // instead of starting a look-at. It is cleared right after so that later visits to a
            // node use look-ats again.
            carry.SetForceNotToLookAtGuide(true);
            ManageGuideAppearance(true);
            carry.SetForceNotToLookAtGuide(false);
        } else {
            ManageGuideAppearance(true);
        }
    }
    // Pausing comes after the moves, so the guides chosen just now are paused along with the rest.
    ForEachGuide([](Guide& guide) { guide.Pause(); });
    // While this is set, both context handlers return at once and leave guides and hotspots as
    // they are.
    m_paused = true;
}

void AiGuidesManager::ResResume()
{
    ForEachGuide([](Guide& guide) { guide.Resume(); });
    m_paused = false;
}

void AiGuidesManager::UpdatePersonality()
{
    // The variable is read as a byte, hence the local. It starts from the present personality, so
    // it has a defined value before the read.
    uint8_t personality = static_cast<uint8_t>(m_personality);
    VariableGetValue(m_personalityVariable, personality);
    m_personality = personality;
    VariableGetValue(m_testDoneVariable, m_testDone);
}

void AiGuidesManager::GuidePuzzleWon()
{
    VariableSetValue(m_puzzleWonVariable, true);
    UpdateSavePoint();
}

bool AiGuidesManager::IsGuidePuzzleWon() const
{
    bool won = false;
    // Asked from the variable at each call, not cached, so a win recorded through GuidePuzzleWon
    // counts at once.
    VariableGetValue(m_puzzleWonVariable, won);
    return won;
}

void AiGuidesManager::UpdateGuideSavePoint()
{
    // The positions of all kinds are written before the save point is updated, so the save holds
    // the new ones.
    for (uint32_t slot = 0; slot < kKindCount; ++slot)
        VariableSetValue(ResPtr(kKindTraits[slot].positionVariable), m_kinds[slot].position);
    UpdateSavePoint();
}

void AiGuidesManager::SetGuidesStartPosition()
{
    m_random.Randomize(EngineGetCurrentFrameNumber());
    for (Kind& kind : m_kinds) {
        const std::size_t count = kind.guides.size();
        // With no guides there is nothing to draw from: DrawIndex needs a count above 0, and the
        // modulo below would divide by zero.
        if (count == 0) {
            kind.position = kUnsetPosition;
            kind.current = nullptr;
            continue;
        }
        const uint32_t drawn = DrawIndex(m_random, count);
        // One pass from the drawn guide to the first valid at start; with
        // none valid the drawn guide is taken.
        uint32_t chosen = drawn;
        bool found = false;
        for (std::size_t step = 0; step < count && !found; ++step) {
            // The pass wraps around the list: with 4 guides, a draw of 3 and guide 1 the only
            // valid one, it tries 3, 0 and 1 and takes 1.
            const uint32_t index = static_cast<uint32_t>((drawn + step) % count);
            if (kind.guides[index]->IsValidAtStart()) {
                chosen = index;
                found = true;
            }
        }
        if (!found)
            AI_WARNING("AiGuidesManager: no guide of a list of %u is valid at start; guide %u is taken.",
                       static_cast<unsigned>(count), static_cast<unsigned>(drawn));
        // Positions are kept and saved as bytes, so the index of a guide has to fit in one.
        kind.position = static_cast<uint8_t>(chosen);
        kind.current = kind.guides[chosen].get();
    }
    UpdateGuideSavePoint();
}

void AiGuidesManager::LoadGuidesStartPosition()
{
    // Relies on the positions read by OnActivate. A position outside its list gives no current
    // guide, which the other methods test for.
    for (Kind& kind : m_kinds)
        kind.current = kind.position < kind.guides.size() ? kind.guides[kind.position].get() : nullptr;
}

void AiGuidesManager::MoveGuide(KindSlot slot)
{
    m_random.Randomize(EngineGetCurrentFrameNumber());
    Kind& kind = m_kinds[slot];
    const std::size_t count = kind.guides.size();
    if (count > 0) {
        const uint32_t drawn = DrawIndex(m_random, count);
        // One pass for a guide other than the one left: a list of one keeps
        // its guide where it is.
        for (std::size_t step = 0; step < count; ++step) {
            // With 3 guides, the current one at 1 and a draw of 1, the first step is skipped and
            // guide 2 is taken. Unlike the draw at the start, this one does not ask
            // IsValidAtStart.
            const uint32_t index = static_cast<uint32_t>((drawn + step) % count);
            if (kind.guides[index].get() != kind.current) {
                kind.position = static_cast<uint8_t>(index);
                kind.current = kind.guides[index].get();
                break;
            }
        }
    }
    UpdateGuideSavePoint();
}

void AiGuidesManager::UpdateGuideHotspot()
{
    // All are disabled first, so a guide that is no longer current does not keep its hotspot; the
    // loop below then decides for the current ones.
    ForEachGuide([](Guide& guide) { guide.EnableHotspot(false); });
    // A hotspot opens when the personality test is done, the puzzle is not yet won and the player
    // carries a particle, and then just for the kind that matches the personality.
    const bool open = m_testDone && !IsGuidePuzzleWon() && IsCarrying();
    for (uint32_t slot = 0; slot < kKindCount; ++slot)
        if (Guide* const current = m_kinds[slot].current)
            current->EnableHotspot(open && m_personality == kKindTraits[slot].code);
}

void AiGuidesManager::UpdateGuideVisibility()
{
    const bool won = IsGuidePuzzleWon();
    for (Kind& kind : m_kinds) {
        const Guide* const current = kind.current;
        // A current guide without an adjacent guide is not seen from
        // other nodes.
        const bool seen = current && (current->IsAtCurrentNode() ||
                                      (current->GetAdjacentGuide() && current->GetAdjacentGuide()->IsAtCurrentNode()));
        const bool visible = seen && !won;
        // The whole list follows its current guide: all its guides are made visible or invisible
        // together.
        for (const std::unique_ptr<Guide>& guide : kind.guides)
            guide->Visible(visible);
    }
}

void AiGuidesManager::ManageGuideAppearance(bool afterKill)
{
    for (uint32_t slot = 0; slot < kKindCount; ++slot) {
        if (!IsCurrentAtNode(KindSlot(slot)))
            continue;
        Guide& current = *m_kinds[slot].current;
        const GuideKind code = kKindTraits[slot].code;
        // The order of the tests matters: IsCarrying proves that the carry logic exists before
        // GetInstance is called. After a kill nothing counts as offered, whatever the pick type
        // still says.
        const bool offering = m_testDone && !afterKill && IsCarrying() && m_personality == code &&
                              AiCarryParticle::GetInstance().GetGuidePuzzleEmitterType() == AcceptedEmitterType(code);
        if (offering)
            continue;
        if (AiCarryParticle::HasInstance() && AiCarryParticle::GetInstance().GetForceNotToLookAtGuide()) {
            // The reference still names the guide being left, which its list keeps alive;
            // MoveGuide just changes which guide is current.
            current.Show(false);
            MoveGuide(KindSlot(slot));
        } else {
            // The guide hides and moves when the look-at ends.
            OrientationLookAt(kKindTraits[slot].fleeLookAt, current.GetYaw(), current.GetPitch(), kLookAtSpeed,
                              nullptr);
        }
    }
}

void AiGuidesManager::ManageLookAtGuide()
{
    if (!m_testDone)
        return;
    for (uint32_t slot = 0; slot < kKindCount; ++slot) {
        if (m_personality != kKindTraits[slot].code || !IsCurrentAtNode(KindSlot(slot)))
            continue;
        const Guide& current = *m_kinds[slot].current;
        // The look-at mode lasts until OnEndLookAt receives the waiting name and returns to free
        // look, so the look-at has to be started under that same name.
        SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
        OrientationLookAt(kWaitingLookAt, current.GetYaw(), current.GetPitch(), kLookAtSpeed, nullptr);
        return;
    }
}

void AiGuidesManager::Visible(bool visible)
{
    ForEachGuide([visible](Guide& guide) { guide.Visible(visible); });
}

void AiGuidesManager::Show(bool show)
{
    ForEachGuide([show](Guide& guide) { guide.Show(show); });
}

void AiGuidesManager::ForceEnableGuideHotspot()
{
    // Ignores personality, puzzle state and carried particle. It lasts until the next
    // UpdateGuideHotspot, which begins by disabling every hotspot.
    ForEachGuide([](Guide& guide) { guide.EnableHotspot(true); });
}

void AiGuidesManager::OnActivateContext(uint32_t, uint32_t, uint32_t)
{
    if (m_paused)
        return;
    // Must precede the hotspots, which depend on the personality and the test result read here.
    UpdatePersonality();
    UpdateGuideHotspot();
    ForEachGuide([](Guide& guide) { guide.Activate(); });
    // Visibility and look-ats wait for the next frame signal, after the guides have been
    // activated.
    Connect(EngineGetSignalDoFrame(), this, &AiGuidesManager::OnDoFrame, 5);
}

void AiGuidesManager::OnDoFrame(uint32_t, uint32_t)
{
    // Disconnecting first makes this run once per context activation; otherwise the guides would
    // be judged again on every frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiGuidesManager::OnDoFrame);
    UpdateGuideVisibility();
    // Visibility is updated even after the win, since that is what hides the guides; fleeing and
    // look-ats end with the puzzle.
    if (!IsGuidePuzzleWon()) {
        ManageGuideAppearance(false);
        ManageLookAtGuide();
    }
}

void AiGuidesManager::OnDesactivateContext(uint32_t, uint32_t, uint32_t)
{
    if (m_paused)
        return;
    UpdatePersonality();
    UpdateGuideHotspot();
    ForEachGuide([](Guide& guide) { guide.Desactivate(); });
}

void AiGuidesManager::OnEndLookAt(const oxa::BasicString& name)
{
    // The end of the waiting look-at only gives control back; the guide keeps its place.
    if (name == kWaitingLookAt) {
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        return;
    }
    for (uint32_t slot = 0; slot < kKindCount; ++slot) {
        if (name != kKindTraits[slot].fleeLookAt)
            continue;
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        // The guide must be hidden before the move, because afterwards current points to another
        // guide. A look-at whose name matches no kind passes through the loop without effect.
        if (Guide* const current = m_kinds[slot].current)
            current->Show(false);
        MoveGuide(KindSlot(slot));
        return;
    }
}

// Passing true rules out an offering, so a current guide at the player's node leaves once the
// carried particle is gone.
void AiGuidesManager::OnPickedParticleKill() { ManageGuideAppearance(true); }

} // namespace ai
