/*
 * Runs the camera modifiers once a frame and turns what they add into moves sent out by signals.
 * OnDoFrame applies them in tag order, then emits the inertial move, the change in the vibration
 * offset and the smoothed cursor move. The map owns the modifiers, which call back into the
 * manager while they run. Because such a call may remove the running modifier or reset everything,
 * m_Running and m_RemovedWhileRunning keep that object alive until its Apply has returned.
 */
#include <ozm_tavik/OrientationModifier.h>
#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include "core/ResettableSingleton.h"

#include <cmath>

namespace tavik {

namespace {

// Below this size a component counts as no move at all.
constexpr float kMoveThreshold = 1e-6f;

bool IsMove(const oxa::Vector3& v)
{
    return std::fabs(v.x) > kMoveThreshold || std::fabs(v.y) > kMoveThreshold || std::fabs(v.z) > kMoveThreshold;
}

} // namespace

COrientationUpdateManager* COrientationUpdateManager::ms_SingletonInstance = nullptr;

COrientationUpdateManager* COrientationUpdateManager::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new COrientationUpdateManager(); });
}

void COrientationUpdateManager::DestroySingletonInstance()
{
    COrientationUpdateManager* instance = ms_SingletonInstance;
    // Cleared first, so that the pointer never names an object under destruction.
    ms_SingletonInstance = nullptr;
    delete instance;
}

COrientationUpdateManager::COrientationUpdateManager()
{
    // The state must be in order before the slot is connected, since any frame after that uses it.
    Reset();
    m_FrameSlot.Set(this, &COrientationUpdateManager::OnDoFrame);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
}

COrientationUpdateManager::~COrientationUpdateManager()
{
    Reset();
    m_FrameSlot.Disconnect();
}

void COrientationUpdateManager::ResetRingWeights()
{
    // The weights add up to one, so a cursor move spread over the slots keeps its full length: 9
    // is split into 5, 3 and 1.
    m_RingWeights[0] = 5.0f / 9.0f;
    m_RingWeights[1] = 1.0f / 3.0f;
    m_RingWeights[2] = 1.0f / 9.0f;
}

// Drops every modifier and all motion. m_NextTag is left alone, so that a tag given out earlier
// does not soon name a new modifier.
void COrientationUpdateManager::Reset()
{
    // Taken out before deleting: a modifier's destructor may reach back here.
    ModifierMap modifiers;
    modifiers.swap(m_Modifiers);
    if (m_Running) {
        auto running = modifiers.end();
        for (auto it = modifiers.begin(); it != modifiers.end(); ++it) {
            if (it->second.get() == m_Running)
                running = it;
        }
        // Reset was called from inside this modifier's Apply. Deleting it now would destroy the
        // object whose method is still running, so ApplyAllModifiers does it afterwards.
        if (running != modifiers.end())
            m_RemovedWhileRunning = std::move(running->second);
    }
    modifiers.clear();
    m_VibrationOffset = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_PreviousVibrationOffset = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_Velocity = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_ImpulseVelocity = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_PreviousDisplacement = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_Force = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_ImpulseTime = 0.0f;
    for (oxa::Vector2& slot : m_CursorRing)
        slot = oxa::Vector2(0.0f, 0.0f);
    ResetRingWeights();
}

// Takes ownership of the modifier. A null one still uses up a tag, but nothing is stored under it
// and GetModifier returns null for it.
uint32_t COrientationUpdateManager::AddModifier(COrientationModifier* modifier)
{
    std::unique_ptr<COrientationModifier> owned(modifier);
    uint32_t tag = m_NextTag++;
    // When the counter arrives at the reserved value, tag 1 is given out instead and counting goes
    // on from 2.
    if (tag == ms_InvalidModifierTag) {
        tag = 1;
        m_NextTag = 2;
    }
    if (owned)
        m_Modifiers[tag] = std::move(owned);
    return tag;
}

uint32_t COrientationUpdateManager::AddLookAtModifier(COrientationModifierLookAt* modifier)
{
    // The signal goes out before the modifier has a tag, so a listener cannot find it in the map
    // yet.
    if (modifier)
        SignalStartOfLookAt.Emit(oxa::BasicString(modifier->GetName()));
    return AddModifier(modifier);
}

bool COrientationUpdateManager::RemoveModifier(uint32_t tag)
{
    const auto found = m_Modifiers.find(tag);
    if (found == m_Modifiers.end())
        return false;
    std::unique_ptr<COrientationModifier> removed = std::move(found->second);
    m_Modifiers.erase(found);
    // A modifier that removes itself is handed over to be deleted after its Apply; any other is
    // deleted on return.
    if (removed.get() == m_Running)
        m_RemovedWhileRunning = std::move(removed);
    return true;
}

COrientationModifier* COrientationUpdateManager::GetModifier(uint32_t tag) const
{
    const auto found = m_Modifiers.find(tag);
    return found == m_Modifiers.end() ? nullptr : found->second.get();
}

void COrientationUpdateManager::AddVelocity(const oxa::Vector3& velocity)
{
    // Adds to the velocity left after decay and starts a new curve from there: 2 left plus 3 added
    // gives an impulse velocity of 5. Time and covered distance must restart with it, as
    // ComputeMoveVector measures both from the last impulse.
    m_Velocity += velocity;
    m_ImpulseVelocity = m_Velocity;
    m_ImpulseTime = 0.0f;
    m_PreviousDisplacement = oxa::Vector3(0.0f, 0.0f, 0.0f);
}

void COrientationUpdateManager::AddCursorMove(const oxa::Vector3& move)
{
    const oxa::Vector2 planar(move.x, move.y);
    // OnDoFrame advances the index before it reads a slot. The largest share therefore goes out at
    // the next advance, the second at the one after, and the last when the index comes round to
    // the present slot.
    m_CursorRing[(m_RingIndex + 1) % kRingSize] += planar * m_RingWeights[0];
    m_CursorRing[(m_RingIndex + 2) % kRingSize] += planar * m_RingWeights[1];
    m_CursorRing[m_RingIndex] += planar * m_RingWeights[2];
}

void COrientationUpdateManager::ApplyAllModifiers(float dt)
{
    if (m_ModifiersPaused)
        return;
    // Walked by tag rather than by iterator: a modifier's signals may add or
    // remove modifiers while it runs.
    for (auto it = m_Modifiers.begin(); it != m_Modifiers.end();) {
        // Copied because Apply may erase this entry, after which the iterator must not be used.
        const uint32_t tag = it->first;
        m_Running = it->second.get();
        const bool finished = m_Running->Apply(dt);
        m_Running = nullptr;
        // The modifier left the map during its own Apply, so finished no longer matters and the
        // object can go now.
        if (m_RemovedWhileRunning)
            m_RemovedWhileRunning.reset();
        else if (finished)
            m_Modifiers.erase(tag);
        // Finds the next tag in the map as it now stands. A modifier added during the walk under a
        // higher tag still runs in this frame.
        it = m_Modifiers.upper_bound(tag);
    }
}

oxa::Vector3 COrientationUpdateManager::ComputeMoveVector(float dt)
{
    m_ImpulseTime += dt;
    // Without a positive inertia level the closed form has no meaning: no
    // inertial move, and the velocity stays as the last impulse set it.
    if (m_InertiaLevel <= 0.0f)
        return oxa::Vector3(0.0f, 0.0f, 0.0f);
    // For a level of 2 and a time of 0.5 the exponent is -1, decay about 0.368 and covered about
    // 0.316, so an impulse velocity of 10 has moved 3.16 in all. Beyond -50 the exponential is too
    // small to matter and is taken as zero.
    const float exponent = -m_InertiaLevel * m_ImpulseTime;
    const float decay = exponent > -50.0f ? std::exp(exponent) : 0.0f;
    m_Velocity.x = decay * m_ImpulseVelocity.x;
    m_Velocity.y = decay * m_ImpulseVelocity.y;
    // vi * (1 - e^(-k t)) / k, the distance the decaying velocity covers.
    const float covered = (1.0f - decay) / m_InertiaLevel;
    const oxa::Vector3 displacement(covered * m_ImpulseVelocity.x, covered * m_ImpulseVelocity.y, 0.0f);
    // Only the part not yet emitted, so the moves since an impulse add up to the displacement.
    const oxa::Vector3 move = displacement - m_PreviousDisplacement;
    m_PreviousDisplacement = displacement;
    return move;
}

void COrientationUpdateManager::OnDoFrame(uint32_t milliseconds, uint32_t)
{
    Clear();
    m_Force = oxa::Vector3(0.0f, 0.0f, 0.0f);
    const float dt = static_cast<float>(milliseconds) * 0.001f;
    // Comes before the moves are worked out, so that impulses and shakes added now count in this
    // frame.
    ApplyAllModifiers(dt);

    // The impulse time advances by dt here and by dt again in
    // ComputeMoveVector: the inertial curves were tuned to that pace.
    m_ImpulseTime += dt;
    const oxa::Vector3 move = ComputeMoveVector(dt);
    if (IsMove(move))
        SignalMove.Emit(oxa::Vector2(move.x, move.y));

    // Relative shakes: what the offset changed since the last frame, so that
    // the signalled moves sum back to zero when the shaking stops.
    if (!IsMove(m_VibrationOffset))
        m_VibrationOffset = oxa::Vector3(0.0f, 0.0f, 0.0f);
    // Offsets of 3, 1 and 0 in successive frames, starting from rest, give changes of 3, -2 and
    // -1.
    const oxa::Vector3 delta = m_VibrationOffset - m_PreviousVibrationOffset;
    m_PreviousVibrationOffset = m_VibrationOffset;
    m_VibrationOffset = delta;
    if (IsMove(delta))
        SignalVibrationMove.Emit(oxa::Vector2(delta.x, delta.y));

    m_RingIndex = (m_RingIndex + 1) % kRingSize;
    oxa::Vector2& slot = m_CursorRing[m_RingIndex];
    if (slot != oxa::Vector2(0.0f, 0.0f)) {
        // Copied and emptied before the signal, so that a move added by a listener goes into a
        // clean slot and is not wiped.
        const oxa::Vector2 smooth = slot;
        slot = oxa::Vector2(0.0f, 0.0f);
        SignalCursorSmoothMove.Emit(smooth);
    }
}

} // namespace tavik
