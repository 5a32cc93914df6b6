/*
 * Watches the particles of one system each frame and lets the cursor blow them away or pick one
 * up. The frame handler probes the particles against the view, remembers the nearest candidate,
 * moves the shared carrier from none to ready and, once that candidate is touched, hands a node
 * for it to AiCarryParticle. A timer takes the ready state back when no candidate is left in
 * reach. The pick state lives in the carrier and not here, so nearly every step first checks that
 * a carrier exists and whether it already holds something.
 */
#include <ozm_ai_tavik/AiPickParticle.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/HandMath.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <nevra/Node.h>

#include <base/MathUtil.h>
#include <base/RefPtr.h>

#include <cmath>

namespace ai {

namespace {
// Start value in the search for the nearest particle; one at this distance or beyond is no
// candidate.
constexpr float kNoCandidate = 99999.0f;
constexpr uint32_t kPickFrameLevel = 2;
const oxa::Vector3 kFirePickOffset(0.0f, 0.0f, 0.1f);

void StartPickBlock(const char* name)
{
    ResPtr block(name);
    if (block.Exist())
        CommandBlockStart(block);
}

void SetCursorFlags(bool contextual, bool refresh)
{
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.m_contextualCursorEnabled = contextual;
    controls.m_contextualDirty = refresh;
}

// Also false when there is no carrier at all, so a false result does not spare the caller its own
// HasInstance check.
bool CarriesParticle()
{
    return AiCarryParticle::HasInstance() &&
           AiCarryParticle::GetInstance().GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED;
}
} // namespace

Ai* AiPickParticle::Create() { return CreateLogic<AiPickParticle>(); }

AiPickParticle::AiPickParticle() = default;

AiPickParticle::~AiPickParticle() = default;

void AiPickParticle::OnLoadInitStruct(InitStruct& init)
{
    const oxa::BasicString none("");
    oxa::BasicString name;
    const auto handle = [&](const char* key, ResPtr& member, const oxa::BasicString& fallback) {
        init.ReadMember(key, name, fallback);
        member = name;
    };
    uint32_t emitterType = 1;
    init.ReadMember("guidePuzzleType", emitterType, 1u);
    handle("m_particleSystem", m_particleSystem, none);
    handle("m_renderer", m_renderer, none);
    handle("m_psParticleDieInHand", m_dieInHandParticles, none);
    handle("m_psParticleDieInHandEmitter", m_dieInHandEmitter, none);
    init.ReadMember("m_psDieInHandSrcBlendMode", m_dieInHandSourceBlend, 1u);
    init.ReadMember("m_psDieInHandDestBlendMode", m_dieInHandDestinationBlend, 1u);
    init.ReadMember("m_particleRadius", m_particleRadius, 1.0f);
    init.ReadMember("m_maxDistanceToBlowBubble", m_maxDistanceToBlow, 1.0f);
    init.ReadMember("m_angleToPickBubble", m_pickAngleDegrees, 45.0f);
    init.ReadMember("m_maxVelocityToPick", m_maxVelocityToPick, 1.0f);
    init.ReadMember("m_maxVelocityWhenCarry", m_maxVelocityWhenCarried, 1.0f);
    init.ReadMember("m_timerTick", m_timerTick, 1000u);
    handle("m_fireGeometry", m_fireGeometry, oxa::BasicString("NULL"));

    // A fire in the hand keeps its geometry where it hangs.
    const bool carryingFire = CarriesParticle() &&
                              AiCarryParticle::GetInstance().GetGuidePuzzleEmitterType() == AiCarryParticle::EMITTER_FIRE;
    if (m_fireGeometry.Exist() && !carryingFire)
        NevraNodeDetach(m_fireGeometry);
    // The cast checks nothing, so the number in the init data has to be one of the enum's values.
    m_emitterType = static_cast<AiCarryParticle::GuidePuzzleEmitterType>(emitterType);
    // The pick zone gets its angle in radians: the default of 45 degrees becomes about 0.785.
    m_pickAngle = m_pickAngleDegrees * oxa::MATH_DEGREES_TO_RADIANS;
}

void AiPickParticle::OnActivate()
{
    if (m_dieInHandParticles.Exist())
        ParticleSystemEnableManagement(m_dieInHandParticles, false);
    // A particle may still be in the hand when this node is entered, and its state must not be
    // overwritten. Otherwise a ready state left over from before is cleared.
    if (!CarriesParticle()) {
        if (AiCarryParticle::HasInstance())
            AiCarryParticle::GetInstance().SetPickType(AiCarryParticle::PICK_TYPE_NONE);
        m_readyTimer.SetTick(m_timerTick);
    }
    Connect(EngineGetSignalDoFrame(), this, &AiPickParticle::OnDoFrame, kPickFrameLevel);
    // The frame handler starts the timer only for emitters other than fire, so a fire needs no
    // timeout.
    if (m_emitterType != AiCarryParticle::EMITTER_FIRE)
        Connect(m_readyTimer, this, &AiPickParticle::OnTimer, 0);
}

void AiPickParticle::OnDesactivate()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiPickParticle::OnDoFrame);
    DisableConnection(m_readyTimer, this, &AiPickParticle::OnTimer);
    // During a carry the cursor belongs to the carrier, so it is reset only when the hand is
    // empty.
    if (AiCarryParticle::HasInstance() && !CarriesParticle()) {
        if (AiUserControls::HasInstance())
            AiUserControls::GetInstance().CursorChangeState(AiUserControls::CURSOR_STATE_DEFAULT);
        SetCursorFlags(true, true);
    }
}

void AiPickParticle::OnDoFrame(uint32_t, uint32_t) { HandleParticleGrabbingBlowing(); }

void AiPickParticle::HandleParticleGrabbingBlowing()
{
    // Nothing to hand a particle to.
    if (!AiCarryParticle::HasInstance() || !m_particleSystem.Exist())
        return;
    AiCarryParticle& carry = AiCarryParticle::GetInstance();
    float best = kNoCandidate;
    bool hasBest = false;
    uint32_t bestIndex = 0;
    bool pickable = false;
    const uint32_t count = ParticleSystemGetCurPartCount(m_particleSystem);

    const oxa::Vector3 look = CursorGetLookAtVector();
    const oxa::Vector3 up = CursorGetLookAtUpVector();
    oxa::Vector3 velocity(0.0f, 0.0f, 0.0f);
    // With a limit of 1.0, a velocity of (0.6, 0.9, 5.0) counts as about 1.08 in the next test:
    // too fast, but because of its first two parts alone.
    OrientationGetVelocity(velocity);
    // Only the turning of the view counts here, not its roll.
    const bool tooFast = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) > m_maxVelocityToPick;

    if (AiUserControls::HasInstance()) {
        const auto fade = AiUserControls::GetInstance().m_cursorFadeState;
        // A cursor that is hidden or fading out neither blows nor picks. The ready timer is left
        // as it is.
        if (fade == AiUserControls::CURSOR_FADE_OUT || fade == AiUserControls::CURSOR_HIDDEN)
            return;
    }

    const hand::PickZone zone{m_particleRadius, m_maxDistanceToBlow, m_pickAngle};
    const bool hasLifeTime = ParticleSystemHasLifeTime(m_particleSystem);
    for (uint32_t i = 0; i < count; ++i) {
        // Particles outside their Life stage are passed over; the stage is asked for only if the
        // system has life times.
        if (hasLifeTime && ParticleSystemGetLifeStage(m_particleSystem, i) != ConstPaticuleLifeStage::Life)
            continue;
        const oxa::Vector3 position = ParticleSystemGetParticlePosition(m_particleSystem, m_renderer, i);
        const hand::Probe probe = hand::ProbeParticle(position, look, up, zone, tooFast);
        if (probe.reach == hand::Reach::Ignored)
            continue;
        if (probe.reach == hand::Reach::Blown) {
            // Blowing works during a carry too, as the carried test comes further down. A fire in
            // this reach is not killed, but it is no candidate either.
            if (m_emitterType != AiCarryParticle::EMITTER_FIRE) {
                if (m_emitterType == AiCarryParticle::EMITTER_WATER)
                    StartPickBlock("shared.snd_w4_guides_blow_bubble");
                ParticleSystemKillParticle(m_particleSystem, i);
            }
            continue;
        }
        if (probe.along < best && carry.GetPickType() != AiCarryParticle::PICK_TYPE_CARRIED) {
            // Whether a pick is possible depends on the nearest candidate alone, so each nearer
            // one clears the flag first. A touched particle at 5 followed by an untouched one at 3
            // leaves best at 3 and pickable false: nothing is picked past the nearer one. At equal
            // distance the earlier index stays.
            pickable = false;
            best = probe.along;
            bestIndex = i;
            hasBest = true;
            if (probe.touched) {
                pickable = true;
                m_pickOffset = probe.offset;
            }
        }
    }

    if (carry.GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED ||
        (AiUserControls::HasInstance() && AiUserControls::GetInstance().m_actionPlaying))
        return;

    if (m_emitterType != AiCarryParticle::EMITTER_FIRE) {
        if (!tooFast && carry.GetPickType() == AiCarryParticle::PICK_TYPE_NONE && hasBest) {
            // The timer is held at zero in the frame that sets the ready state; the branch below
            // starts it from the next frame on.
            m_readyTimer.Stop();
            m_readyTimer.Reset();
            SetCursorFlags(false, true);
            carry.SetPickType(AiCarryParticle::PICK_TYPE_READY);
            carry.UpdateCursor();
            m_ready = true;
        } else if (carry.GetPickType() != AiCarryParticle::PICK_TYPE_NONE) {
            // While a candidate stays in reach the timer starts afresh each frame, so it runs out
            // once a full tick has passed without one or with the view turning too fast.
            if (!tooFast && hasBest) {
                m_readyTimer.Reset();
                m_readyTimer.Start();
            } else if (m_ready && !m_readyTimer.IsStarted()) {
                // Reached when the candidate was there for a single frame: the timer has not been
                // started yet, and without this the ready state would have no timeout.
                m_readyTimer.Reset();
                m_readyTimer.Start();
            }
        }
    }

    // The pick type is read again, so a particle touched in the very frame that set the ready
    // state is picked at once. A fire skips the block above and is picked only if the carrier is
    // ready already.
    if (carry.GetPickType() == AiCarryParticle::PICK_TYPE_READY && pickable) {
        m_pickDistance = best;
        PickParticle(bestIndex);
    }
}

void AiPickParticle::PickParticle(uint32_t index)
{
    if (!AiCarryParticle::HasInstance())
        return;
    // Held for the hand-off: the carried particle's dummy takes its own
    // reference, and a node nobody took goes when this one lets go.
    oxa::RefPtr<nevra::Node> node;
    if (m_emitterType == AiCarryParticle::EMITTER_FIRE) {
        node = nevra::Node::Create();
        if (m_fireGeometry.Exist()) {
            GeometrySetVisibility(m_fireGeometry, true);
            node->AddChild(NevraNodeGetNode(m_fireGeometry));
        }
        // Replaces the distance and offset found by the search, so that a fire is held at the same
        // spot however it was touched.
        m_pickDistance = kFirePickDistance;
        m_pickOffset = kFirePickOffset;
        StartPickBlock("shared.snd_w4_guides_fire_touch_hand");
        StartPickBlock("shared.snd_w4_guides_fire_in_hand");
    } else {
        nevra::Node* particle = PSRendererGeometryGetGeometryNode(m_renderer, index);
        // A copy is carried, because the particle itself is killed below. Without a geometry node
        // the pointer stays null, which the carrier accepts.
        if (particle)
            node = particle->Clone(orvo::CLONE_SHARED);
    }
    SetCursorFlags(false, true);
    AiCarryParticle::GetInstance().PickParticle(m_emitterType, node.Get(), m_particleRadius, m_pickDistance,
                                                m_maxVelocityWhenCarried, m_pickOffset, m_dieInHandParticles,
                                                m_dieInHandEmitter, m_dieInHandSourceBlend,
                                                m_dieInHandDestinationBlend);
    // Comes after the hand-over, so that listeners get the node that really hangs in the hand,
    // which may be a copy, and before the kill, while the index still names the picked particle.
    m_signalParticlePicked.Emit(index, AiCarryParticle::GetInstance().GetCarriedNode());
    ParticleSystemKillParticleSilently(m_particleSystem, index);
    m_ready = false;
}

void AiPickParticle::OnTimer(Timer&)
{
    m_readyTimer.Stop();
    // PickParticle does not stop the timer, so it can run out during a carry; the carried state
    // must then stay as it is.
    if (CarriesParticle() || !AiCarryParticle::HasInstance())
        return;
    AiCarryParticle& carry = AiCarryParticle::GetInstance();
    m_ready = false;
    carry.SetPickType(AiCarryParticle::PICK_TYPE_NONE);
    SetCursorFlags(true, true);
    // Has to follow the change of pick type: with none set it frees the cursor, with ready still
    // set it would show the carry pose again.
    carry.UpdateCursor();
}

} // namespace ai
