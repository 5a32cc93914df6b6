/*
 * Lets the geometries of a node answer a click with a sound and a burst of particles. Loading
 * gives every element a pool of cloned particle systems, which the logic takes over as its own
 * resources; activation then connects the click and hand animation signals. A click sets a busy
 * flag that the elements share, starts a timer that plays the sound a little later, and emits from
 * the next idle clone. The end of a hand clip clears the flag, and until then further clicks start
 * no new sound.
 */
#include <ozm_ai_tavik/AiSoundHotspot.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/VolmActor.h>

#include <base/MathUtil.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace ai {

namespace {
using ClipDesc = tavik::VolmActor::ClipSignal::Descriptor;
using ClickDesc = tavik::GeometryResource::ClickSignal::Descriptor;
// How far in front of the camera a burst starts.
constexpr float kBurstDistance = 5.0f;
constexpr uint32_t kClickPriority = 100;
constexpr uint32_t kClickLevel = 5;
constexpr uint32_t kMaxClones = 256;

// The burst's place: its Y axis turned onto the direction back at the
// viewer, some way along the look-at vector.
oxa::Matrix44 BurstMatrix()
{
    oxa::Vector3 d = CursorGetLookAtVector();
    const float length = d.GetLength();
    // Unit length makes the dot product below a cosine and kBurstDistance a true distance. A zero
    // vector is left as it is, since dividing by its length would spoil its components.
    if (length > 0.0f)
        d *= 1.0f / length;
    const oxa::Vector3 back = -d;
    const float dot = oxa::Vector3::BaseJ.Dot(back);
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos gives
    // NaN, so both ends are caught first. Looking straight down, d is (0, -1, 0), back is (0, 1,
    // 0), the dot product is 1 and no turn is needed.
    const float angle = dot >= 1.0f ? 0.0f : dot <= -1.0f ? oxa::MATH_PI : std::acos(dot);
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    oxa::Vector3 axis = oxa::CrossProduct(oxa::Vector3::BaseJ, back);
    const float axisLength = axis.GetLength();
    if (axisLength > 0.0f) {
        axis *= 1.0f / axisLength;
        matrix.SetRotationAxis(axis, angle);
    } else if (angle != 0.0f) {
        // Straight along Y: any axis across it turns Y half a turn.
        matrix.SetRotationAxis(oxa::Vector3::BaseK, angle);
    }
    // Elements 3, 7 and 11 are the translation. It is counted from the origin, with no camera
    // position added: d = (1, 0, 0) puts the burst at (5, 0, 0).
    matrix.m[3] = kBurstDistance * d.x;
    matrix.m[7] = kBurstDistance * d.y;
    matrix.m[11] = kBurstDistance * d.z;
    return matrix;
}
} // namespace

const ozm_base::Class AiSoundHotspot::ms_class("AiSoundHotspot", Ai::GetStaticType(), 0, nullptr);

AiSoundHotspot::ClickSignal AiSoundHotspot::s_signalSoundHotspotClick;

Ai* AiSoundHotspot::Create() { return CreateLogic<AiSoundHotspot>(); }

AiSoundHotspot::~AiSoundHotspot() = default;

// Copies the settings and the clone handles but not m_connections: handlers are bound to the
// address of one element, so a copy starts without them and gets its own in Activate. A new member
// has to be added here and in the assignment.
AiSoundHotspot::HotspotElement::HotspotElement(const HotspotElement& other)
    : m_sound(other.m_sound), m_geometry(other.m_geometry), m_animMouseClick(other.m_animMouseClick),
      m_particleSystem(other.m_particleSystem), m_nbrOfClones(other.m_nbrOfClones), m_clones(other.m_clones),
      m_nextClone(other.m_nextClone), m_burstSize(other.m_burstSize), m_hasSound(other.m_hasSound),
      m_hasParticleSystem(other.m_hasParticleSystem), m_hasGeometry(other.m_hasGeometry), m_owner(other.m_owner)
{
}

AiSoundHotspot::HotspotElement& AiSoundHotspot::HotspotElement::operator=(const HotspotElement& other)
{
    // Assigning an element to itself must leave here, or it would drop its own handlers below.
    if (this == &other)
        return *this;
    m_connections.DisconnectAll();
    m_sound = other.m_sound;
    m_geometry = other.m_geometry;
    m_animMouseClick = other.m_animMouseClick;
    m_particleSystem = other.m_particleSystem;
    m_nbrOfClones = other.m_nbrOfClones;
    m_clones = other.m_clones;
    m_nextClone = other.m_nextClone;
    m_burstSize = other.m_burstSize;
    m_hasSound = other.m_hasSound;
    m_hasParticleSystem = other.m_hasParticleSystem;
    m_hasGeometry = other.m_hasGeometry;
    m_owner = other.m_owner;
    return *this;
}

void AiSoundHotspot::HotspotElement::Serialize(InitStruct& init)
{
    init.ReadMember("m_sound", m_sound, ResPtr("shared.sound.default"));
    init.ReadMember("m_geometry", m_geometry, ResPtr("NULL"));
    init.ReadMember("m_anim_mouse_click", m_animMouseClick, ResPtr("global.cursor.hand.hand_hotspot"));
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("shared.ps_dusty"));
    init.ReadMember("m_nbrOfClones", m_nbrOfClones, 5u);
    // An element without a particle system leaves with an empty pool and a burst size of 0.
    m_clones.clear();
    m_nextClone = 0;
    m_burstSize = 0;
    if (!m_particleSystem.Exist())
        return;
    const char* systemName = m_particleSystem.GetShortName();
    const char* geometryName = m_geometry.GetShortName();
    // Each clone is a whole particle system: a count past any pool a node
    // could use is a broken file, not a wish for millions of systems.
    uint32_t count = m_nbrOfClones;
    if (count > kMaxClones) {
        ConsolePrint("AiSoundHotspot: %u clones of '%s' cut to %u\n", count, m_particleSystem.GetName(), kMaxClones);
        count = kMaxClones;
    }
    m_clones.reserve(count);
    for (uint32_t j = 0; j < count; ++j) {
        // System, geometry and index together keep clones of one system on several geometries
        // apart: ps_dusty and lamp give clone_ps_dusty_lamp_0. The buffer cuts a name after 255
        // characters.
        char name[256];
        std::snprintf(name, sizeof name, "clone_%s_%s_%u", systemName, geometryName, j);
        tavik::Resource* clone = ParticleSystemClone(m_particleSystem, name);
        // A system that cannot be copied gives a smaller pool.
        if (!clone)
            break;
        ResPtr handle(clone);
        // A system without such a child keeps a NULL emitter, and Burst then emits without placing
        // it.
        ResPtr emitter("NULL");
        if (handle.HasChild("emitter"))
            handle.Child(emitter, "emitter");
        ParticleSystemEnableManagement(handle, false);
        m_clones.emplace_back(handle, emitter);
    }
    m_burstSize = ParticleSystemGetMaxPartCount(m_particleSystem);
}

void AiSoundHotspot::OnLoadInitStruct(InitStruct& init)
{
    // A file broken half way still made the pools of the elements before
    // the break: they are taken too, or they would be lost.
    try {
        init.ReadList("m_elements", m_elements);
    } catch (...) {
        AdoptClones();
        // Thrown on, so the caller still learns that the load failed.
        throw;
    }
    AdoptClones();
}

void AiSoundHotspot::AdoptClones()
{
    for (HotspotElement& element : m_elements) {
        std::vector<std::pair<ResPtr, ResPtr>> kept;
        kept.reserve(element.m_clones.size());
        for (auto& entry : element.m_clones) {
            // The logic resource holds the clones from now on; one it cannot
            // take (no owner, a name it holds already) goes now rather than
            // being lost.
            std::unique_ptr<tavik::Resource> held(entry.first.GetPtr());
            // Whether the clone was taken shows in its parent. With a parent, ownership has passed
            // on and the unique_ptr lets go; without one, the unique_ptr deletes the clone at the
            // end of this pass and its handle stays out of the pool.
            AddResource(entry.first);
            if (held->GetParent()) {
                held.release();
                kept.push_back(entry);
            }
        }
        element.m_clones = std::move(kept);
    }
}

void AiSoundHotspot::OnActivate()
{
    for (HotspotElement& element : m_elements)
        element.Activate(*this);
    // A flag left set from before would keep the clicks silent.
    m_busy = false;
    m_timer.SetTick(kSoundDelay);
    Connect(m_timer, this, &AiSoundHotspot::OnTimer, 0);
}

void AiSoundHotspot::HotspotElement::Activate(AiSoundHotspot& owner)
{
    // The owner and the existence flags are settled here once; the click handler relies on them
    // and does not ask again.
    m_owner = &owner;
    m_hasSound = m_sound.Exist();
    m_hasParticleSystem = m_particleSystem.Exist();
    m_hasGeometry = m_geometry.Exist();
    ResPtr hand("global.cursor.hand_a");
    if (hand.Exist()) {
        auto& finished = GetSignalAnimClipFinish(hand);
        m_connections.ConnectWith<detail::Guarded<ClipDesc, HotspotElement>>(
            finished, this, &HotspotElement::OnHandAnimFinished, 0);
        // Off until needed: the end of a hand clip matters only after a click on this element has
        // set the busy flag. OnClick enables the handler and OnHandAnimFinished disables it again.
        m_connections.Disable(finished, this, &HotspotElement::OnHandAnimFinished);
    }
    if (m_hasGeometry) {
        GeometrySetCollisionPrecision(m_geometry, tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE);
        GeometrySetCollisionPriority(m_geometry, kClickPriority);
        GeometrySetCollisionIsSound(m_geometry, true);
        m_connections.ConnectWith<detail::Guarded<ClickDesc, HotspotElement>>(
            GeometryGetSignalCursorClick(m_geometry), this, &HotspotElement::OnClick, kClickLevel);
    }
}

void AiSoundHotspot::HotspotElement::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    // Taken, but the hotspots behind still hear it.
    handled = true;
    stop = false;
    // Emitted for every click, also when the element has no sound or the busy flag holds it back,
    // so a listener cannot conclude that something plays.
    s_signalSoundHotspotClick.Emit(m_sound);
    if (AiUserControls::HasInstance()) {
        AiUserControls& controls = AiUserControls::GetInstance();
        controls.CursorChangeState(AiUserControls::CURSOR_STATE_DEFAULT);
        controls.PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(2));
    }
    // The busy flag holds back only the sound; the signal, the hand animation and the burst follow
    // every click.
    if (m_hasSound && m_owner && !m_owner->m_busy) {
        m_owner->m_busy = true;
        ResPtr hand("global.cursor.hand_a");
        if (hand.Exist())
            m_connections.Enable(GetSignalAnimClipFinish(hand), this, &HotspotElement::OnHandAnimFinished);
        m_owner->PlaySound(m_sound);
    }
    if (m_hasParticleSystem)
        Burst();
}

void AiSoundHotspot::HotspotElement::Burst()
{
    // An empty pool has nothing to search (and no modulo to take).
    const auto count = static_cast<uint32_t>(m_clones.size());
    if (count == 0)
        return;
    // The search begins at the clone used last and wraps round: with 3 clones and m_nextClone 2 it
    // tries 2, 0, 1. The first one without living particles is taken; when all still have some,
    // the click makes no burst.
    uint32_t index = m_nextClone % count;
    for (uint32_t tried = 0; tried < count; ++tried, index = (index + 1) % count) {
        auto& [clone, emitter] = m_clones[index];
        if (ParticleSystemGetCurPartCount(clone) != 0)
            continue;
        ParticleSystemStart(clone);
        if (emitter.Exist())
            PSPositionalSetGlobalMatrix(emitter, BurstMatrix());
        // The emitter is placed before this call, so the particles leave from the spot that fits
        // the present view.
        ParticleSystemEmit(clone, m_burstSize);
        m_nextClone = index;
        return;
    }
}

// The clip is not compared with anything: the first one to end after the click frees the flag.
void AiSoundHotspot::HotspotElement::OnHandAnimFinished(tavik::VolmActor*, tavik::VolmClip*)
{
    if (m_owner)
        m_owner->m_busy = false;
    ResPtr hand("global.cursor.hand_a");
    if (hand.Exist())
        m_connections.Disable(GetSignalAnimClipFinish(hand), this, &HotspotElement::OnHandAnimFinished);
}

// Only notes the sound and starts the timer; OnTimer does the playing. A second call before the
// tick replaces the noted sound.
void AiSoundHotspot::PlaySound(ResPtr& sound)
{
    m_pendingSound = sound;
    m_timer.Start();
}

void AiSoundHotspot::OnTimer(Timer& timer)
{
    // Stopped and reset at the first tick, so one Start gives one sound and the next begins with
    // the full delay.
    timer.Stop();
    timer.Reset();
    if (m_pendingSound.Exist())
        SoundPlayOver(m_pendingSound);
}

} // namespace ai
