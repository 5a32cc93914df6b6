/*
 * Hangs animated actor clones on the particles of a particle system, one clone to a particle, and
 * can push the particles away from the cursor. Loading collects groups of actors; activation
 * counts and unparents their clones, starts the system, deals the clones out to the renderer and
 * connects the frame handler if repulsion is on. The counting has to come before the dealing,
 * which uses up the remaining count of the groups. The dealing also fills a table through which an
 * actor is later looked up by its particle index.
 */
#include <ozm_ai_tavik/AiPSEmitActors.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Variable.h>

#include <base/Line3D.h>
#include <base/Matrix44.h>
#include <base/RandomUniform.h>

#include <algorithm>

namespace ai {

const ozm_base::Class AiPSEmitActors::ms_class("AiPSEmitActors", Ai::GetStaticType(), 0, nullptr);

Ai* AiPSEmitActors::Create() { return CreateLogic<AiPSEmitActors>(); }

void AiPSEmitActors::ActorGroup::Serialize(InitStruct& init)
{
    init.ReadMember("m_multiActor", m_multiActor, ResPtr("NULL"));
    init.ReadMember("m_clip", m_clip, ResPtr("NULL"));
}

void AiPSEmitActors::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("NULL"));
    init.ReadMember("m_emitter", m_emitter, ResPtr("NULL"));
    init.ReadMember("m_emitterDummy", m_emitterDummy, ResPtr("NULL"));
    init.ReadMember("m_renderer", m_renderer, ResPtr("NULL"));
    ReadSingleActorGroup(init);
    ReadHandRepulsion(init);
    init.ReadMember("m_condition", m_condition, ResPtr("NULL"));
}

void AiPSEmitActors::ReadHandRepulsion(InitStruct& init)
{
    init.ReadMember("m_isHandRepulsing", m_isHandRepulsing, false);
    init.ReadMember("m_handRepulsor", m_handRepulsor, ResPtr("NULL"));
    init.ReadMember("m_cursorModeStrengthAdjust", m_cursorModeStrengthAdjust, 3.0f);
    init.ReadMember("m_freeViewModeStrengthAdjust", m_freeViewModeStrengthAdjust, 3.0f);
}

void AiPSEmitActors::ReadSingleActorGroup(InitStruct& init)
{
    ActorGroup group;
    group.Serialize(init);
    // Groups are appended, here as in ReadActorGroupList, and their position in the list sets
    // their turn when HandOutActors deals the clones.
    m_actorGroups.push_back(group);
}

void AiPSEmitActors::ReadActorGroupList(InitStruct& init, const char* scope)
{
    oxa::Vector<ActorGroup> read;
    init.ReadList(scope, read);
    m_actorGroups.insert(m_actorGroups.end(), read.begin(), read.end());
}

void AiPSEmitActors::InitActorGroups()
{
    m_actorTotal = 0;
    for (ActorGroup& group : m_actorGroups) {
        group.m_cloneCount = AnimGetNbrOfActors(group.m_multiActor);
        // HandOutActors counts this down, so it is refilled at each activation; otherwise a second
        // one would find clones already spent.
        group.m_remainingCount = group.m_cloneCount;
        m_actorTotal += group.m_cloneCount;
        group.m_boundingSphereRadius = 100000.0f;
        group.m_boundingCenterOffset = oxa::Vector3(0.0f, 0.0f, 0.0f);
        AnimClipSetLooping(group.m_clip, true);
        for (uint32_t i = 0; i < group.m_cloneCount; ++i)
            AnimActorSetParent(ResPtr(AnimGetActor(group.m_multiActor, i)), nullptr);
    }
}

void AiPSEmitActors::OnActivate()
{
    // Without a condition variable m_enabled keeps the value it had. When it is false, activation
    // ends before a clone is touched or the frame handler is connected.
    if (m_condition.Exist())
        m_enabled = VariableBoolGet(m_condition);
    if (!m_enabled)
        return;
    InitActorGroups();
    ParticleSystemStart(m_particleSystem);
    if (m_emitterDummy.Exist())
        PSPositionalAttachToParent(m_emitter, m_emitterDummy);
    HandOutActors();
    if (m_isHandRepulsing)
        Connect(EngineGetSignalDoFrame(), this, &AiPSEmitActors::OnDoFrame, 5);
}

void AiPSEmitActors::HandOutActors()
{
    // Seeded by the frame, so that a node entered twice need not look alike.
    oxa::RandomUniform random(0);
    random.Randomize(EngineGetCurrentFrameNumber());
    // The smaller number decides: 10 particles and 4 clones give 4. With no groups the total is 0,
    // so the loop is not entered and the modulo by groupCount is not reached.
    m_carriedCount = std::min(ParticleSystemGetMaxPartCount(m_particleSystem), m_actorTotal);
    // Entry i is the clone of particle i: a second activation starts over.
    m_actorAssignments.clear();
    const uint32_t groupCount = static_cast<uint32_t>(m_actorGroups.size());
    uint32_t cursor = 0;
    for (uint32_t particle = 0; particle < m_carriedCount;) {
        // The groups take turns; one that has given all its clones is passed.
        bool found = false;
        // At most one full round of the groups is tried per particle, and the cursor carries over
        // to the next particle, which makes them alternate. With group A of 3 clones, group B of 1
        // and 4 particles the order is A0, B0, A1, A2: for the last one B is empty and the search
        // moves on to A.
        for (uint32_t looked = 0; looked < groupCount && !found; ++looked) {
            const uint32_t index = cursor;
            cursor = (cursor + 1) % groupCount;
            ActorGroup& group = m_actorGroups[index];
            if (group.m_remainingCount == 0)
                continue;
            found = true;
            // Has to be worked out before the decrement: with 3 clones, remaining counts of 3, 2
            // and 1 give actors 0, 1 and 2.
            const uint32_t actor = group.m_cloneCount - group.m_remainingCount;
            --group.m_remainingCount;
            ResPtr clone(AnimGetActor(group.m_multiActor, actor));
            PSRendererGeometrySetGeometry(m_renderer, particle, clone);
            // A random share of the clip's duration keeps clones of one clip out of step; a draw
            // of 0.25 on a duration of 8 gives 2.
            AnimApply(clone, group.m_clip, 0.0f, 0.0f, random.Random() * AnimClipGetDuration(group.m_clip));
            m_actorAssignments.push_back(ActorAssignment{index, actor});
            ++particle;
        }
        // The particle index advances only when a clone was found, so without this exit a round of
        // empty groups would repeat for ever.
        if (!found)
            break;
    }
    m_carriedCount = static_cast<uint32_t>(m_actorAssignments.size());
}

// Gives null past the last assignment, and so for every index before the first hand-out.
// Assignments store positions in m_actorGroups, so reordering the groups after the hand-out would
// make them name the wrong clones.
tavik::Resource* AiPSEmitActors::GetCarriedActor(uint32_t index) const
{
    if (index >= m_actorAssignments.size())
        return nullptr;
    const ActorAssignment& assignment = m_actorAssignments[index];
    return AnimGetActor(m_actorGroups[assignment.group].m_multiActor, assignment.actor);
}

void AiPSEmitActors::OnDoFrame(uint32_t, uint32_t)
{
    // The repulsor pushes away from the cursor ray: its direction is the
    // force's second axis.
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    oxa::Segment3D ray;
    // A ray of no length cannot be normalized. In that case, and when there is no ray, the matrix
    // stays the identity, whose second axis is (0, 1, 0).
    if (CursorCreateRayFromPosition(ray) && ray.Direction().GetSquareLength() > 0.0f) {
        oxa::Vector3 direction = ray.Direction();
        direction.Normalize();
        matrix.m[1] = direction.x;
        matrix.m[5] = direction.y;
        matrix.m[9] = direction.z;
        matrix.m[13] = 0.0f;
    }
    PSPositionalSetGlobalMatrix(m_handRepulsor, matrix);

    // Stays 0 without user controls and in the modes not listed below, which makes the strength 0
    // as well.
    float factor = 0.0f;
    if (AiUserControls::HasInstance()) {
        switch (AiUserControls::GetInstance().GetMode()) {
        case AiUserControls::GAME_MODE_FREE_LOOK:
        case AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD:
        case AiUserControls::GAME_MODE_PICTURE_DEVICE:
        case AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE:
            factor = m_freeViewModeStrengthAdjust;
            break;
        case AiUserControls::GAME_MODE_SCREEN:
        case AiUserControls::GAME_MODE_SCREEN_FIXED:
            factor = m_cursorModeStrengthAdjust;
            break;
        default:
            break;
        }
    }
    // Only a turning view pushes, the harder the faster it turns.
    oxa::Vector3 velocity(0.0f, 0.0f, 0.0f);
    OrientationGetVelocity(velocity);
    // With the default adjustment of 3 and a speed of 0.5 the strength is 1.5.
    PSFRayRepulsorSetStrength(m_handRepulsor, factor * velocity.GetLength());
}

} // namespace ai
