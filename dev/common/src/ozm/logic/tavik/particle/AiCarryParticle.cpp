/*
 * Carries one picked particle in the player's hand until it is killed or released. A pick hangs a
 * node under the hand dummy, starts a life timer and listens to frames and to requests for another
 * place; each frame then puts the dummy back at its spot in the view. Turning too fast, leaving
 * the viewport, clicking on something else, moving on too often or running out of time all lead to
 * KillPickedParticle, which does nothing unless m_pickType says that a particle is carried.
 * AiPickParticle shares that state and sets it to ready before it hands a particle over.
 */
#include <ozm_ai_tavik/AiCarryParticle.h>

#include <ozm_ai_tavik/AiSoundHotspot.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_ai_tavik/HandMath.h>

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/Resource.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>

#include <algorithm>
#include <cstring>

namespace ai {

namespace {
// The world whose requests neither count nor kill: the menus' own.
constexpr uint32_t kUncountedWorld = 6;
constexpr uint32_t kFrameLevel = 9;
constexpr uint32_t kHandLayer = 0;
constexpr uint32_t kHandLayerNodeType = tavik::Node::LAYER_NODE_FULL_VIEWPORT;
// The hand's pose while a particle is near or held.
constexpr auto kCarryCursorState = AiUserControls::CURSOR_STATE_NO_MISS_ANIM;
constexpr int32_t kFireSourceBlend = 5;
constexpr int32_t kFireDestinationBlend = 6;

// A block that does not exist is passed over, so that its absence does not stop a pick or a kill.
void StartBlock(const char* name)
{
    ResPtr block(name);
    if (block.Exist())
        CommandBlockStart(block);
}

// The translation sits in the fourth element of each row: a matrix placed at (2, 3, 4) has m[3] =
// 2, m[7] = 3 and m[11] = 4. The other elements are kept.
void ClearTranslation(oxa::Matrix44& matrix)
{
    matrix.m[3] = 0.0f;
    matrix.m[7] = 0.0f;
    matrix.m[11] = 0.0f;
}

// Whether hanging `part` under `hand` would close a loop in the scene: the
// part is the hand itself or hangs above it.
bool HangsAbove(const nevra::Node* part, const nevra::Node* hand)
{
    // Climbs from the hand to the root. Where the hand hangs under an arm and the arm under a
    // root, all three answer true, while another child of the arm answers false. A null part or a
    // null hand gives false.
    for (const nevra::Node* node = hand; node; node = node->GetFather())
        if (node == part)
            return true;
    return false;
}

// Both flags up: the hand follows what lies under it again.
void FreeContextualCursor()
{
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.m_contextualCursorEnabled = true;
    controls.m_contextualDirty = true;
}
} // namespace

Ai* AiCarryParticle::Create() { return CreateLogic<AiCarryParticle>(); }

AiCarryParticle::AiCarryParticle() = default;

AiCarryParticle::~AiCarryParticle() = default;

void AiCarryParticle::GuidePath::Serialize(InitStruct& init)
{
    init.ReadMember("m_pickNode", m_pickNode, oxa::BasicString("NULL"));
    init.ReadMember("m_guideNode", m_guideNode, oxa::BasicString("NULL"));
    init.ReadMember("m_lifeElapsedTime", m_lifeElapsedTime, kDefaultLifeTime);
}

void AiCarryParticle::OnLoadInitStruct(InitStruct& init)
{
    const oxa::BasicString none("");
    oxa::BasicString name;
    init.ReadMember("m_maxCarryNode", m_maxCarryNode, 5u);
    init.ReadList("guide_paths", m_guidePaths);
    const auto handle = [&](const char* key, ResPtr& member) {
        init.ReadMember(key, name, none);
        member = name;
    };
    handle("m_dummyInHand", m_dummyInHand);
    handle("m_psSmokeInHand", m_psSmokeInHand);
    handle("m_psSmokeEmitterInHand", m_psSmokeEmitterInHand);
    handle("m_smokeEmitterDummy", m_smokeEmitterDummy);
    handle("m_psFireInHand", m_psFireInHand);
    handle("m_psFireEmitterInHand", m_psFireEmitterInHand);
    handle("m_fireEmitterDummy", m_fireEmitterDummy);
    handle("m_psFireInHandRenderer", m_psFireInHandRenderer);
    handle("m_psFireMultiGeo", m_psFireMultiGeo);
    // Kept as a plain name and not as a handle, since OnActivate looks it up as a child of each
    // fire clone.
    init.ReadMember("m_psFireMaterial", m_psFireMaterial, none);
}

void AiCarryParticle::OnActivate()
{
    m_pickType = PICK_TYPE_NONE;
    Connect(CollisionGetSignalGeometryResourceClick(), this, &AiCarryParticle::OnGeometryResourceClick, 0);
    Connect(ContextGetSignalActivate(), this, &AiCarryParticle::OnNodeActivate, 1);
    Connect(ContextGetSignalDeactivate(), this, &AiCarryParticle::OnNodeDeactivate, 0);
    Connect(AiSoundHotspot::s_signalSoundHotspotClick, this, &AiCarryParticle::OnHotspotClick, 0);
    if (m_psFireInHand.Exist()) {
        // Started once so that its particles and their nodes exist.
        ParticleSystemStart(m_psFireInHand);
        ParticleSystemStop(m_psFireInHand);
        GeometrySetBlendMode(m_psFireInHand, kFireSourceBlend, kFireDestinationBlend);
        if (m_psFireMultiGeo.Exist() && m_psFireInHandRenderer.Exist()) {
            // The smaller count keeps both sides in range: 20 particles and 12 clones give 12
            // pairs.
            const uint32_t count = std::min(ParticleSystemGetMaxPartCount(m_psFireInHand),
                                            MultiGeometryGetNbrOfClones(m_psFireMultiGeo));
            for (uint32_t i = 0; i < count; ++i) {
                ResPtr clone(MultiGeometryGetClones(m_psFireMultiGeo, i));
                NevraNodeDetach(clone);
                PSRendererGeometrySetGeometry(m_psFireInHandRenderer, i, clone);
                // A clone without the material has still been given to the renderer; it only goes
                // without the scrolling.
                if (!clone.HasChild(m_psFireMaterial.c_str()))
                    continue;
                ResPtr material;
                clone.Child(material, m_psFireMaterial.c_str());
                PfxSetUvScrollSpeed(material, 0, -0.1f, 0.5f);
                PfxSetUvScrollSpeed(material, 1, 0.2f, 0.25f);
            }
        }
    }
    // The dummy belongs to the hand layer only during a carry: PickParticle attaches it and
    // ReleaseOffrand detaches it.
    if (m_dummyInHand.Exist())
        NevraNodeDetachFromLayer(m_dummyInHand);
    m_nodeCount = 0;
    m_giveOffrandMode = false;
}

void AiCarryParticle::OnDesactivate()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiCarryParticle::OnDoFrame);
    DisableConnection(CollisionGetSignalGeometryResourceClick(), this, &AiCarryParticle::OnGeometryResourceClick);
    DisableConnection(ContextGetSignalActivate(), this, &AiCarryParticle::OnNodeActivate);
    DisableConnection(ContextGetSignalDeactivate(), this, &AiCarryParticle::OnNodeDeactivate);
}

// The kill is silent here, so a pause raises no kill signal and starts no water sound, though the
// particle is gone afterwards.
void AiCarryParticle::ResPause()
{
    Ai::ResPause();
    // An offering being given stays in the hand through the pause.
    if (!m_giveOffrandMode)
        KillPickedParticle(true);
}

void AiCarryParticle::ResResume()
{
    Ai::ResResume();
    UpdateCursor();
}

void AiCarryParticle::UpdateCursor()
{
    // The ready and the carried state both show the carry pose and only the none state frees the
    // cursor, so m_pickType has to be set before this is called.
    if (m_pickType == PICK_TYPE_NONE) {
        FreeContextualCursor();
        return;
    }
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kCarryCursorState);
}

bool AiCarryParticle::IsGuideHotspot(ResPtr& handle)
{
    return handle.Exist() && handle.IsInstanceOf(GeometryClass()) &&
           std::strcmp(handle.GetShortName(), "h_guide") == 0;
}

// Takes a particle over from its picker. The node may be null: the dummy then moves without a
// carried node, while the timer, the move count and the kill work as usual. The other arguments
// are stored, because the frames and the kill need them long after the picker's call has returned.
void AiCarryParticle::PickParticle(GuidePuzzleEmitterType type, nevra::Node* node, float radius, float distance,
                                   float max_velocity, oxa::Vector3 offset, ResPtr die_particles, ResPtr die_emitter,
                                   uint32_t source_blend, uint32_t destination_blend)
{
    // Without the dummy there is no hand to carry in: nothing is taken.
    if (!m_dummyInHand.Exist()) {
        ConsolePrint("AiCarryParticle '%s': no dummy in hand '%s'\n", GetShortName(), m_dummyInHand.GetName());
        return;
    }
    m_nodeCount = 0;
    m_pickType = PICK_TYPE_CARRIED;
    Connect(EngineGetSignalDoFrame(), this, &AiCarryParticle::OnDoFrame, kFrameLevel);

    m_maxVelocityWhenCarried = max_velocity;
    m_particleRadius = radius;
    m_distance = distance;
    m_offset = offset;
    m_carriedNode = node;
    m_dieInHandParticles = die_particles;
    m_dieInHandEmitter = die_emitter;
    m_dieInHandSourceBlend = source_blend;
    m_dieInHandDestinationBlend = destination_blend;
    m_emitterType = type;

    NevraNodeAttachToLayer(m_dummyInHand, kHandLayer, static_cast<LayerNodeType>(kHandLayerNodeType));
    if (m_emitterType == EMITTER_FIRE)
        PickFire();

    if (node) {
        // A node that hangs somewhere already is hung as a copy: the copy is
        // the one carried.
        nevra::Node* added = nullptr;
        NevraNodeGetNode(m_dummyInHand)->AddChild(node, added, false);
        // A null result is taken to mean that the node itself was hung. The pointer does not own
        // the node: the dummy's child list keeps it alive, and ReleaseOffrand clears the pointer
        // once the child is removed.
        m_carriedNode = added ? added : node;
        oxa::Matrix44 local = *m_carriedNode->GetLocalMatrix();
        // The frame handler moves only the dummy, so the node has to sit at the dummy's origin; a
        // translation left in would show as a constant shift from the held position.
        ClearTranslation(local);
        m_carriedNode->SetLocalMatrix(local);
    }

    const oxa::Vector3 look = CursorGetLookAtVector();
    const oxa::Vector3 up = CursorGetLookAtUpVector();
    // The offset at which the particle was touched becomes a side distance and an angle relative
    // to the view. PlaceInView turns them back into a position each frame, so that the particle
    // follows the view from that same spot.
    const hand::HeldPlace place = hand::PlaceFromOffset(look, up, offset);
    m_sideDistance = place.sideDistance;
    m_angle = place.angle;

    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().EnableIdleFading(false);
    // Has to run before SetTick, because the life time comes from the path that belongs to the
    // current node.
    FindCurrentGuidePath();
    m_lifeTimer.SetTick(m_currentPath.m_lifeElapsedTime);
    m_lifeTimer.Reset();
    m_lifeTimer.Start();
    // From here on the two node handlers stop and restart the timer around a change of node.
    m_timerArmed = true;

    Connect(ContextGetSignalRequestChange(), this, &AiCarryParticle::OnRequestContextChange, 0);
    Connect(m_lifeTimer, this, &AiCarryParticle::OnTimer, 0);

    uint32_t world = 0, zone = 0, current = 0;
    ContextGetCurrent(world, zone, current);
    // The place of the pick is the starting point of the move count, so a request for this same
    // place is not a move.
    if (world != kUncountedWorld) {
        m_lastWorld = world;
        m_lastZone = zone;
        m_lastNode = current;
    }
}

// Compares places by their world, zone and node numbers. The first match wins, so a second path
// for the same node is not reached; without a match m_currentPath keeps the value it had.
void AiCarryParticle::FindCurrentGuidePath()
{
    oxa::BasicString currentName;
    ContextGetCurrent(currentName);
    // These start at zero and the path's numbers at ~0u, so two names that both give no numbers
    // still differ.
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetWorldZoneNode(currentName, world, zone, node);
    for (const GuidePath& path : m_guidePaths) {
        // Numbers the name does not give stay out of reach of a match.
        uint32_t pathWorld = ~0u, pathZone = ~0u, pathNode = ~0u;
        ContextGetWorldZoneNode(path.m_pickNode, pathWorld, pathZone, pathNode);
        if (pathWorld == world && pathZone == zone && pathNode == node) {
            m_currentPath = path;
            return;
        }
    }
}

void AiCarryParticle::OnDoFrame(uint32_t, uint32_t)
{
    // ReleaseOffrand leaves the frame connection in place, so this check is what makes the frames
    // after a release do nothing.
    if (m_pickType == PICK_TYPE_CARRIED)
        HandleParticlePicked();
}

void AiCarryParticle::HandleParticlePicked()
{
    const oxa::Vector3 look = CursorGetLookAtVector();
    const oxa::Vector3 up = CursorGetLookAtUpVector();
    oxa::Vector3 velocity(0.0f, 0.0f, 0.0f);
    OrientationGetVelocity(velocity);
    // The whole velocity counts here, roll included, unlike in the test for picking. With a limit
    // of 1.0, a velocity of (0.8, 0.7, 0) has a length of about 1.06 and loses the particle. This
    // kill is not silent, so listeners are told.
    if (!CursorIsInWideViewport() || velocity.GetLength() > m_maxVelocityWhenCarried) {
        KillPickedParticle(false);
        return;
    }
    const oxa::Vector3 position = hand::PlaceInView(look, up, m_distance, m_sideDistance, m_angle);
    oxa::Matrix44 matrix;
    matrix.SetTranslation(position);
    NevraNodeSetLocalMatrix(m_dummyInHand, matrix);
    // The dummy's new matrix is passed along, so this has to follow the placement above. A carried
    // node without children has nothing to turn.
    if (m_carriedNode && m_carriedNode->GetChildrenCount() > 0)
        BillboardingSpherical(m_carriedNode->GetChild(0), &matrix);
    if (m_emitterType == EMITTER_FIRE) {
        oxa::Vector3 unused(0.0f, 0.0f, 0.0f);
        HandleFirePicked(unused);
    }
}

void AiCarryParticle::HandleFirePicked(oxa::Vector3&)
{
    if (!m_psFireInHand.Exist() || !m_psFireInHandRenderer.Exist())
        return;
    const uint32_t count = ParticleSystemGetMaxPartCount(m_psFireInHand);
    for (uint32_t i = 0; i < count; ++i) {
        // Particles without a node, or whose node has no child, are skipped. The turning is done
        // relative to the child's own father, whose matrix is handed over.
        nevra::Node* particle = PSRendererGeometryGetGeometryNode(m_psFireInHandRenderer, i);
        if (!particle || particle->GetChildrenCount() == 0)
            continue;
        const nevra::Node* father = particle->GetChild(0)->GetFather();
        BillboardingSpherical(particle->GetChild(0), father ? father->GetLocalMatrix() : nullptr);
    }
}

void AiCarryParticle::PickFire()
{
    nevra::Node* const hand = NevraNodeGetNode(m_dummyInHand);
    // A part an init file names wrongly (the hand itself, or a node it hangs
    // under) stays where it is rather than looping the scene.
    const auto fits = [hand](ResPtr& part) { return !HangsAbove(NevraNodeGetNode(part), hand); };
    const auto carry = [this, &fits](ResPtr& system, ResPtr& emitter, ResPtr& dummy) {
        if (!system.Exist())
            return;
        ParticleSystemStart(system);
        if (emitter.Exist() && dummy.Exist() && fits(dummy)) {
            oxa::Matrix44 matrix;
            // The emitter's matrix without its position becomes the dummy's local matrix. Once the
            // dummy hangs under the hand, the emitter keeps its orientation but sits where the
            // hand is.
            PSPositionalGetGlobalMatrix(emitter, matrix);
            ClearTranslation(matrix);
            matrix.m[15] = 1.0f;
            NevraNodeSetLocalMatrix(dummy, matrix);
            PSPositionalAttachToParent(emitter, dummy);
            NevraNodeAttach(m_dummyInHand, dummy);
        }
        GeometrySetVisibility(system, true);
    };
    carry(m_psSmokeInHand, m_psSmokeEmitterInHand, m_smokeEmitterDummy);
    carry(m_psFireInHand, m_psFireEmitterInHand, m_fireEmitterDummy);
    // Of the two systems only the fire hangs under the hand itself; the smoke is represented there
    // by its emitter dummy. KillFire takes off the same three parts, so a part added here has to
    // be added there too.
    if (m_psFireInHand.Exist() && fits(m_psFireInHand)) {
        NevraNodeAttach(m_dummyInHand, m_psFireInHand);
        GeometrySetVisibility(m_psFireInHand, true);
    }
}

// Counterpart of PickFire. KillPickedParticle calls it after ReleaseOffrand, which takes the dummy
// off its layer but leaves the smoke and fire parts hanging under it.
void AiCarryParticle::KillFire()
{
    if (m_psSmokeInHand.Exist())
        ParticleSystemReset(m_psSmokeInHand);
    if (m_psFireInHand.Exist())
        ParticleSystemReset(m_psFireInHand);
    if (!m_dummyInHand.Exist())
        return;
    nevra::Node* hand = NevraNodeGetNode(m_dummyInHand);
    for (ResPtr* part : {&m_psFireInHand, &m_smokeEmitterDummy, &m_fireEmitterDummy}) {
        if (part->Exist())
            hand->RemoveChild(NevraNodeGetNode(*part));
    }
}

// Empties the hand without a death effect or a kill signal. The emitter type and the die-in-hand
// settings are left as they are, because KillPickedParticle still reads them after this call.
void AiCarryParticle::ReleaseOffrand()
{
    m_pickType = PICK_TYPE_NONE;
    FreeContextualCursor();
    if (m_dummyInHand.Exist()) {
        if (m_carriedNode)
            NevraNodeGetNode(m_dummyInHand)->RemoveChild(m_carriedNode);
        NevraNodeDetachFromLayer(m_dummyInHand);
    }
    // The node went with the dummy's child list.
    m_carriedNode = nullptr;
    // Counterpart of the false passed in PickParticle; without it idle fading would stay off after
    // the carry.
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().EnableIdleFading(true);
    DisableConnection(ContextGetSignalRequestChange(), this, &AiCarryParticle::OnRequestContextChange);
    DisableConnection(m_lifeTimer, this, &AiCarryParticle::OnTimer);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().UpdateContextualCursor();
}

// Ends a carry with its effects. A silent kill leaves out the water sound and the signal, but not
// the release or the burst of particles.
void AiCarryParticle::KillPickedParticle(bool silent)
{
    if (m_pickType != PICK_TYPE_CARRIED)
        return;
    // Where the dummy was, before the release takes it away.
    oxa::Matrix44 dummyPlace = oxa::Matrix44::Identity;
    if (m_dummyInHand.Exist())
        dummyPlace = NevraNodeGetLocalMatrix(m_dummyInHand);
    // The pick type is none from here on, so a listener of the kill signal that calls back into
    // this method returns at the first check.
    ReleaseOffrand();
    if (m_emitterType == EMITTER_FIRE) {
        KillFire();
    } else {
        UpdateCursor();
        if (m_dieInHandParticles.Exist()) {
            ParticleSystemStart(m_dieInHandParticles);
            if (m_dieInHandEmitter.Exist()) {
                oxa::Matrix44 matrix;
                PSPositionalGetGlobalMatrix(m_dieInHandEmitter, matrix);
                // Only the position is taken from the dummy, so the burst appears where the
                // particle was held and keeps the emitter's own orientation.
                matrix.m[3] = dummyPlace.m[3];
                matrix.m[7] = dummyPlace.m[7];
                matrix.m[11] = dummyPlace.m[11];
                PSPositionalSetGlobalMatrix(m_dieInHandEmitter, matrix);
            }
            GeometrySetBlendMode(m_dieInHandParticles, static_cast<int32_t>(m_dieInHandSourceBlend),
                                 static_cast<int32_t>(m_dieInHandDestinationBlend));
            // The whole system goes off at once: with a maximum of 30 particles, 30 are emitted.
            ParticleSystemEmit(m_dieInHandParticles, ParticleSystemGetMaxPartCount(m_dieInHandParticles));
        }
    }
    if (!silent) {
        if (m_emitterType == EMITTER_WATER)
            StartBlock("shared.snd_w4_guides_blow_bubble");
        m_signalPickedParticleKill.Emit();
    }
    // Stands outside the silent test, since a fire dropped by a pause has to start its stop block
    // as well.
    if (m_emitterType == EMITTER_FIRE)
        StartBlock("shared.snd_w4_guides_fire_in_hand_stop");
}

// Leaves m_pickType and the carried node alone: the particle stays in the hand, but it no longer
// follows the view, is no longer timed and no longer counts moves.
void AiCarryParticle::DisableCarryHandling()
{
    FreeContextualCursor();
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().UpdateContextualCursor();
    DisableConnection(EngineGetSignalDoFrame(), this, &AiCarryParticle::OnDoFrame);
    DisableConnection(ContextGetSignalRequestChange(), this, &AiCarryParticle::OnRequestContextChange);
    DisableConnection(m_lifeTimer, this, &AiCarryParticle::OnTimer);
}

void AiCarryParticle::OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& accepted, bool)
{
    const bool counted = world != kUncountedWorld;
    const bool other = world != m_lastWorld || zone != m_lastZone || node != m_lastNode;
    // A refused request, a repeat of the last place and a request for the uncounted world are not
    // moves.
    if (accepted && other && counted)
        ++m_nodeCount;
    // Tested after the counting: with the default of 5, four moves keep the particle and the fifth
    // kills it. A subnode kills at once, whatever the count.
    if ((m_nodeCount == static_cast<int32_t>(m_maxCarryNode) || ContextIsASubnode(world, zone, node)) && counted)
        KillPickedParticle(false);
    // The uncounted world is not remembered as the last place, so going there and back to the same
    // node adds no move.
    if (counted) {
        m_lastWorld = world;
        m_lastZone = zone;
        m_lastNode = node;
    }
}

void AiCarryParticle::OnGeometryResourceClick(tavik::Resource* resource, bool first, bool)
{
    if (!resource || !first || m_pickType != PICK_TYPE_CARRIED)
        return;
    ResPtr clicked(resource);
    if (HotspotIsNavigationHotspot(clicked) || IsGuideHotspot(clicked))
        return;
    // The guides at the node flee without looking at the player.
    m_forceNotToLookAtGuide = true;
    KillPickedParticle(false);
    // The flag is up only during the kill, for handlers that run inside its signal; a later kill
    // for another reason must not find it set.
    m_forceNotToLookAtGuide = false;
}

void AiCarryParticle::OnHotspotClick(ResPtr)
{
    // Cancels only the ready state. A particle that is already carried is not affected by this
    // click.
    if (m_pickType == PICK_TYPE_READY)
        m_pickType = PICK_TYPE_NONE;
}

void AiCarryParticle::OnTimer(Timer&)
{
    if (m_pickType != PICK_TYPE_CARRIED)
        return;
    KillPickedParticle(false);
    m_lifeTimer.Stop();
    m_lifeTimer.Reset();
    // Disarmed, so that entering the next node does not start the timer again for a particle that
    // is gone.
    m_timerArmed = false;
}

void AiCarryParticle::OnNodeActivate(uint32_t, uint32_t, uint32_t)
{
    if (m_timerArmed)
        m_lifeTimer.Start();
}

// Together with OnNodeActivate this keeps the life time from running between two nodes. The timer
// is not reset, as that would grant a full life time again at each node.
void AiCarryParticle::OnNodeDeactivate(uint32_t, uint32_t, uint32_t)
{
    if (m_timerArmed)
        m_lifeTimer.Stop();
}

} // namespace ai
