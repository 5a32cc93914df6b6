/*
 * Drives a puzzle in which coloured objects, the memories, must be turned white (colour 0) by
 * passing the cursor over their hotspots. Loading reads the settings and clones the particles,
 * activation places the memories and deals colours, and the first frame attaches the particles. On
 * a first visit, timers send the memories along spline paths into formation, and StartPuzzle then
 * lets the hovers recolour them. The recolouring methods keep m_colour and m_whiteCount in step,
 * and the per-frame SolvedTest compares that count with kMemories. Once solved, a camera look-at
 * runs, and its end signal sends the memories to one gathering point.
 */
#include <ozm_ai_global/CloneNumber.h>
#include <ozm_ai_all/w4_dreamworld_puzzle.h>

#include "DreamSupport.h"

#include "../core/UserControls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_global/AiGeometryColorController.h>
#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/InputEvents.h>

#include <base/Matrix44.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace ai {

namespace {

constexpr const char* kDreamworldPuzzleOwner = "w4_dreamworld_puzzle";
constexpr const char* kSolvedLookAt = "look_at_ilvanne_when_puzzle_solve";
constexpr const char* kSuccessBlock = "w4_z04_n240.snd_success";
constexpr uint32_t kDreamworldPuzzleFrameLevel = 5;
// Two path ends per memory reach the formation.
constexpr uint32_t kFormationPathEnds = 2 * w4_dreamworld_puzzle::kMemories;
constexpr uint32_t kMemoryLayer = 4;
constexpr uint32_t kParticleLayer = 2;
constexpr auto kLayerNodeType = static_cast<LayerNodeType>(8);
// Number of pixel effects moved together on a memory's geometry, so that its layers show the same
// colour.
constexpr uint32_t kEffects = 3;
// Texture stage whose horizontal offset selects the colour. The endless scrolling uses stage 0, so
// the two movements do not disturb each other's offset.
constexpr uint32_t kColourStage = 1;
constexpr uint32_t kScrollStage = 0;
constexpr float kLookAtSpeed = 0.7f;
// Additive blending (source alpha, one).
constexpr int32_t kBlendSource = 5;
constexpr int32_t kBlendDestination = 2;
// Clone names longer than this are refused.
constexpr std::size_t kLongestName = 255;

// A colour from 1 to 6; a draw of exactly 1 would give 7, held at 6.
uint32_t DrawColour(oxa::RandomUniform& generator)
{
    return dream::WholePart(dream::Random(generator, 1.0f, 7.0f), w4_dreamworld_puzzle::kColours - 1);
}

// Animation 0 fades in and 1 fades out, as PlayMemoryFades picks them. The reset comes before the
// play, so a fade that was stopped or is half done starts again from its beginning.
void PlayFade(ResPtr& fade, uint32_t animation)
{
    InterpolatorVolmCurrentAnim(fade, animation);
    InterpolatorSetTimeWarp(fade, 1.0f);
    InterpolatorReset(fade);
    InterpolatorPlay(fade);
}


void UpdateSavePoint()
{
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// A block whose key was left at its "NULL" default is skipped quietly, so a sound is optional for
// each colour.
void StartBlock(ResPtr& block)
{
    if (!dream::IsNone(block))
        dream::Guarded(kDreamworldPuzzleOwner, "a command block", [&block] { CommandBlockStart(block); });
}

} // namespace

w4_dreamworld_puzzle::w4_dreamworld_puzzle() : m_cloneNumber(NextCloneNumber()) {}

// The fade clones are made once in PrepareMemory and kept across activations, so they are released
// here and not in OnDesactivate.
w4_dreamworld_puzzle::~w4_dreamworld_puzzle()
{
    for (ResPtr& fade : m_fades)
        if (fade.IsResolved())
            dream::Guarded(kDreamworldPuzzleOwner, "a fade clone", [&fade] { InterpolatorDestroyClone(fade); });
}

// The index wraps, so a number past the last memory still reads inside the arrays. The result
// serves as a direction: callers normalise it and scale it by a configured distance.
oxa::Vector3 w4_dreamworld_puzzle::GetPosition(uint32_t memory) const
{
    const uint32_t i = memory % kMemories;
    return oxa::Vector3(m_x[i], m_y[i], m_z[i]);
}

void w4_dreamworld_puzzle::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isDreamworldPuzzleFinish", m_isDreamworldPuzzleFinish,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFinish"));
    init.ReadMember("m_isDreamworldPuzzleFirstTime", m_isDreamworldPuzzleFirstTime,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFirstTime"));
    init.ReadMember("m_multiGeoMemories", m_multiGeoMemories, ResPtr("w4_z04_n240.multi_memories"));
    init.ReadMember("m_psMemoryOrbitalSource", m_psMemoryOrbitalSource, ResPtr("w4_z04_n240.memory_orbital"));
    init.ReadMember("m_psMemoryOrbitalSourceE", m_psMemoryOrbitalSourceE, ResPtr("w4_z04_n240.memory_orbital"));
    init.ReadMember("m_psMemoryOrbitalSourceO", m_psMemoryOrbitalSourceO, ResPtr("w4_z04_n240.memory_orbital"));
    init.ReadMember("m_interpolatorFadeInOutSource", m_interpolatorFadeInOutSource, ResPtr("NULL"));
    init.ReadMember("m_distanceMemoriesFar", m_distanceMemoriesFar, 10.0f);
    init.ReadMember("m_distanceMemoriesNear", m_distanceMemoriesNear, 10.0f);
    init.ReadMember("m_memoriesFormationDuration", m_memoriesFormationDuration, 20000u);
    init.ReadMember("m_changeColorTime", m_changeColorTime, 1000u);
    init.ReadMember("m_memoriesDistToCamAtOskerline", m_memoriesDistToCamAtOskerline, 150.0f);
    init.ReadMember("m_memoriesDistOnSide", m_memoriesDistOnSide, 50.0f);
    ReadPositions(init);
    InitReadArray(init, "m_geoColorControllerResPtr", m_geoColorControllerResPtr, "NULL");
    InitReadArray(init, "m_pGCCPSSprite_MemoryOrbitalResPtr", m_pGCCPSSprite_MemoryOrbitalResPtr, "NULL");
    InitReadArray(init, "m_aiSplinePathMemoriesResPtr", m_aiSplinePathMemoriesResPtr, "NULL");
    InitReadArray(init, "m_hotspotMemories", m_hotspotMemories, "NULL");
    ReadNeighbours(init);
    // The keys' order is the file's; the sounds are kept by colour index
    // (blue is colour 3, lortwell 4).
    const char* const sounds[] = {"m_cmd_snd_white", "m_cmd_snd_red",   "m_cmd_snd_magenta", "m_cmd_snd_lortwell",
                                  "m_cmd_snd_blue",  "m_cmd_snd_green", "m_cmd_snd_yellow"};
    const uint32_t colourOf[] = {0, 1, 2, 4, 3, 5, 6};
    for (uint32_t k = 0; k < kColours; ++k)
        init.ReadMember(sounds[k], m_colourSounds[colourOf[k]], ResPtr("NULL"));
    init.ReadMember("m_cmd_snd_disco", m_cmd_snd_disco, ResPtr("NULL"));
    // Width of one colour on the strip that holds the seven colours side by side. Colour 3, for
    // example, sits at offset 3/7, about 0.429.
    m_uvStep = 1.0f / 7.0f;
    // Needs m_psMemoryOrbitalSource, so it has to come after the reads above.
    MakeParticleClones();
}

void w4_dreamworld_puzzle::ReadPositions(InitStruct& init)
{
    // The positions have no default: a missing key is told and reads 0.
    constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
    // The file groups the numbers by memory, while the class keeps one array per axis: key [5][2]
    // ends up in m_z[5].
    float* const axes[] = {m_x, m_y, m_z};
    for (uint32_t i = 0; i < kMemories; ++i)
        for (uint32_t axis = 0; axis < 3; ++axis) {
            // The longest possible key has 17 letters and two indices of up to 12 characters with
            // their brackets, 41 in all, so 48 leaves room for the terminator.
            char key[48];
            std::snprintf(key, sizeof key, "memories_position[%u][%u]", i, axis);
            // NaN as the default lets a missing key be told apart from a coordinate that really is
            // 0.
            float value = kMissing;
            init.ReadMember(key, value, kMissing);
            if (!std::isfinite(value)) {
                AI_WARNING("%s: %s missing or not a number, 0 taken", kDreamworldPuzzleOwner, key);
                value = 0.0f;
            }
            axes[axis][i] = value;
        }
}

void w4_dreamworld_puzzle::ReadNeighbours(InitStruct& init)
{
    // 0 doubles as "no neighbour": memory 0 stays white for good, and OnMemoryCursorEnter skips it
    // when it recolours neighbours. Short lists can therefore be padded with 0.
    InitReadArray(init, "m_memoriesNear", m_memoriesNear, 0u);
    // The neighbours index the memories: one past the last is dropped.
    for (uint32_t i = 0; i < kMemories; ++i)
        for (uint32_t& neighbour : m_memoriesNear[i])
            if (neighbour >= kMemories) {
                AI_WARNING("%s: m_memoriesNear[%u] names memory %u of %u, dropped", kDreamworldPuzzleOwner, i,
                           neighbour, kMemories);
                neighbour = 0;
            }
}

// Makes one particle system per memory. Where none can be made, the entry stays unresolved, and
// the later methods test for that before touching it.
void w4_dreamworld_puzzle::MakeParticleClones()
{
    if (!m_psMemoryOrbitalSource.Exist()) {
        if (!dream::IsNone(m_psMemoryOrbitalSource))
            AI_WARNING("%s: orbit particles %s not found, no clones", kDreamworldPuzzleOwner,
                       m_psMemoryOrbitalSource.GetName());
        return;
    }
    const std::string source = m_psMemoryOrbitalSource.GetShortName();
    for (uint32_t i = 0; i < kMemories; ++i) {
        // A first pass without a buffer only measures the name. The length is taken anew for each
        // memory because the index adds digits: memory 10 needs one character more than memory 9.
        const int length = std::snprintf(nullptr, 0, "%x_clone_%s%u", m_cloneNumber, source.c_str(), i);
        if (length < 0 || static_cast<std::size_t>(length) > kLongestName) {
            AI_WARNING("%s: clone name of %s too long, no clone", kDreamworldPuzzleOwner, source.c_str());
            continue;
        }
        char name[kLongestName + 1];
        // The clone number, in hexadecimal, keeps the names of two puzzle objects apart, and the
        // index those of two memories. Clone number 26, source "orbit" and memory 3 give
        // "1a_clone_orbit3".
        std::snprintf(name, sizeof name, "%x_clone_%s%u", m_cloneNumber, source.c_str(), i);
        dream::Guarded(kDreamworldPuzzleOwner, "a particle clone", [&] {
            m_memories[i].system = ParticleSystemClone(m_psMemoryOrbitalSource, name);
            AddResource(m_memories[i].system);
        });
    }
}

// Looks a geometry clone up on first use and then serves it from m_clones. An empty result is not
// remembered as a success, so a later call tries again; callers must test IsResolved.
ResPtr w4_dreamworld_puzzle::Clone(uint32_t memory)
{
    const uint32_t i = memory % kMemories;
    if (m_clones[i].IsResolved())
        return m_clones[i];
    if (!m_multiGeoMemories.Exist() || i >= MultiGeometryGetNbrOfClones(m_multiGeoMemories))
        return ResPtr();
    m_clones[i] = MultiGeometryGetClones(m_multiGeoMemories, i);
    return m_clones[i];
}

ResPtr w4_dreamworld_puzzle::GetFirstMemory() { return Clone(0); }

// The order matters: the first-time flag decides where PrepareMemory puts each memory, and the
// side offsets must exist before the waypoints are laid. Dealing the colours also sets the white
// count that SolvedTest reads from the first frame on.
void w4_dreamworld_puzzle::OnActivate()
{
    dream::Guarded(kDreamworldPuzzleOwner, "the state variables", [this] {
        m_finished = VariableBoolGet(m_isDreamworldPuzzleFinish);
        m_firstTime = VariableBoolGet(m_isDreamworldPuzzleFirstTime);
    });
    m_pathEndCount = 0;
    m_arrivedCount = 0;
    // Forgets clones found in an earlier activation, so that the loop below looks them up afresh.
    for (ResPtr& clone : m_clones)
        clone = ResPtr();
    for (uint32_t i = 0; i < kMemories; ++i)
        Clone(i);
    // The direction of memory 16 fixes the sideways axis. The two offsets lie opposite each other
    // on it and serve as detour points for memories that would otherwise cross the middle.
    const oxa::Vector3 d16 = dream::NormalisedOrZero(GetPosition(16));
    m_sideOffsetPlus = d16 * m_memoriesDistOnSide;
    m_sideOffsetMinus = d16 * -m_memoriesDistOnSide;
    const oxa::Vector3 plusSide = dream::NormalisedOrZero(m_sideOffsetPlus);
    // Must run upwards from 0, because memory 0 sets m_gatheringPoint and the paths of the others
    // end there.
    for (uint32_t i = 0; i < kMemories; ++i)
        PrepareMemory(i, plusSide);
    for (uint32_t i = 0; i < kMemories; ++i)
        PrepareHover(i);
    InitMemoryTextures();
    Connect(EngineGetSignalDoFrame(), this, &w4_dreamworld_puzzle::OnFirstFrame, kDreamworldPuzzleFrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_dreamworld_puzzle::OnEndOfLookAt);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_dreamworld_puzzle::OnMouse);
}

void w4_dreamworld_puzzle::PrepareMemory(uint32_t i, const oxa::Vector3& plusSide)
{
    const ResPtr clone = Clone(i);
    // A second activation finds the fade already resolved and reuses it, so no second clone is
    // made.
    if (!m_fades[i].IsResolved() && !dream::IsNone(m_interpolatorFadeInOutSource))
        dream::Guarded(kDreamworldPuzzleOwner, "a memory's fade",
                       [&] { m_fades[i] = InterpolatorClone(m_interpolatorFadeInOutSource); });
    m_colourControllers[i] = dream::FindNamed<AiGeometryColorController>(m_geoColorControllerResPtr[i],
                                                                         "AiGeometryColorController");
    m_splinePaths[i] = dream::FindNamed<AiSplinePath>(m_aiSplinePathMemoriesResPtr[i], "AiSplinePath");
    if (AiSplinePath* const path = m_splinePaths[i]) {
        ConnectWithUserData(path->GetSignalPathEnd(), this, &w4_dreamworld_puzzle::OnMemoryPathEnd, i);
        Connect(path->GetSignalAllPathEnd(), this, &w4_dreamworld_puzzle::OnMemoryArrived);
        path->SetLooping(false);
        path->SetSpeed(6.0f);
    }
    if (AiGeometryColorController* const controller = m_colourControllers[i]) {
        dream::Guarded(kDreamworldPuzzleOwner, "a memory's colour controller", [&] {
            ResPtr geometry = clone;
            controller->SetGeometry(geometry);
            // PrepareParticles gives the same fade to the sprite controller, so the geometry and
            // its particles fade together.
            controller->AddAlphaInterpolator(m_fades[i]);
            controller->SwitchToNextState(true);
            // The fade is held still here; PlayFade sets it going when the memory is due to appear
            // or vanish.
            InterpolatorStop(m_fades[i]);
        });
    }
    PlaceWaypoints(i, clone, plusSide);
    ResPtr placed = clone;
    if (!placed.IsResolved())
        return;
    dream::Guarded(kDreamworldPuzzleOwner, "a memory's place", [&] {
        const oxa::Vector3 direction = dream::NormalisedOrZero(GetPosition(i));
        // On a first visit the memory waits far out, invisible and fully transparent, until its
        // timer fires. On later visits it stands at its near place at once, visible and opaque.
        const oxa::Vector3 at = direction * (m_firstTime ? m_distanceMemoriesFar : m_distanceMemoriesNear);
        oxa::Matrix44 local = NevraNodeGetLocalMatrix(placed);
        // Elements 3, 7 and 11 are the translation in this row-by-row matrix. The rest of the
        // matrix is written back as it was read.
        local.m[3] = at.x;
        local.m[7] = at.y;
        local.m[11] = at.z;
        NevraNodeSetLocalMatrix(placed, local);
        GeometrySetBlendAlpha(placed, m_firstTime ? 0.0f : 1.0f);
        GeometrySetVisibility(placed, !m_firstTime);
        NevraNodeAttachToLayer(placed, kMemoryLayer, kLayerNodeType);
        GeometryEnable(placed, false);
    });
}

// Lays the flight as far point, halfway value, near point, then the way to the gathering point.
// Legs 0 and 1 form the formation; OnMemoryPathEnd pauses after leg 1, and OnEndOfLookAt resumes
// at leg 2. Adding a waypoint before the near one would shift these indices in all three methods.
void w4_dreamworld_puzzle::PlaceWaypoints(uint32_t i, const ResPtr& clone, const oxa::Vector3& plusSide)
{
    const oxa::Vector3 n = dream::NormalisedOrZero(GetPosition(i));
    const oxa::Vector3 a = n * m_distanceMemoriesNear;
    const oxa::Vector3 b = n * ((m_distanceMemoriesFar - m_distanceMemoriesNear) * 0.5f);
    const oxa::Vector3 c = n * m_distanceMemoriesFar;
    if (i == 0)
        m_gatheringPoint = n * m_memoriesDistToCamAtOskerline;
    AiSplinePath* const path = m_splinePaths[i];
    if (!path)
        return;
    // A second activation lays the same flight again, not a longer one.
    path->RemoveAllWaypoint();
    path->SetGeometry(clone);
    path->AddWaypoint(c);
    path->AddWaypoint(b);
    path->AddWaypoint(a);
    const oxa::Vector3 n0 = dream::NormalisedOrZero(GetPosition(0));
    // A memory on the same side as memory 0 flies straight to the gathering point. Memory 0 itself
    // has a product of 1 and takes this way, and so does one whose position is zero, with a
    // product of 0.
    if (n.Dot(n0) >= 0.0f) {
        path->AddWaypoint(m_gatheringPoint);
        path->SetSpeedAtIndex(2, 30.0f);
    } else {
        // A memory on the far side first goes round by whichever side point lies on its own half.
        // That gives it one leg more, so its final approach is leg 3 instead of leg 2.
        path->AddWaypoint(n.Dot(plusSide) >= 0.0f ? m_sideOffsetPlus : m_sideOffsetMinus);
        path->SetSpeedAtIndex(2, 50.0f);
        path->AddWaypoint(m_gatheringPoint);
        path->SetSpeedAtIndex(3, 30.0f);
    }
}

// Connects the cursor signal once and switches it off at once, so the memories do not react until
// SetAllHovers(true). The hotspot is hidden because it is there to catch the cursor, not to be
// seen.
void w4_dreamworld_puzzle::PrepareHover(uint32_t i)
{
    if (!m_hotspotMemories[i].Exist()) {
        if (!dream::IsNone(m_hotspotMemories[i]))
            AI_WARNING("%s: hover geometry %s not found", kDreamworldPuzzleOwner, m_hotspotMemories[i].GetName());
        return;
    }
    dream::Guarded(kDreamworldPuzzleOwner, "a memory's hover", [&] {
        ConnectWithUserData(GeometryGetSignalCursorEnter(m_hotspotMemories[i]), this,
                            &w4_dreamworld_puzzle::OnMemoryCursorEnter, i);
        EnableMemoryHover(i, false);
        GeometrySetCollisionPrecision(m_hotspotMemories[i], static_cast<CollisionPrecision>(1));
        GeometrySetVisibility(m_hotspotMemories[i], false);
    });
}

void w4_dreamworld_puzzle::EnableMemoryHover(uint32_t memory, bool enable)
{
    ResPtr& hotspot = m_hotspotMemories[memory % kMemories];
    if (!hotspot.Exist())
        return;
    auto& signal = GeometryGetSignalCursorEnter(hotspot);
    if (enable)
        EnableUserDataConnection(signal, this, &w4_dreamworld_puzzle::OnMemoryCursorEnter);
    else
        DisableUserDataConnection(signal, this, &w4_dreamworld_puzzle::OnMemoryCursorEnter);
}

void w4_dreamworld_puzzle::SetAllHovers(bool enable)
{
    for (uint32_t i = 0; i < kMemories; ++i)
        EnableMemoryHover(i, enable);
}

// Deals a fresh board: memory 0 is white and the others get 1 to 6, so the white count starts at
// exactly 1. Changing the draw to allow 0 would require counting those memories too.
void w4_dreamworld_puzzle::InitMemoryColours()
{
    oxa::RandomUniform colours(EngineGetCurrentFrameNumber());
    m_whiteCount = 1;
    for (uint32_t i = 0; i < kMemories; ++i) {
        // Drawn for memory 0 as well and then dropped, so memory i always takes the draw of its
        // own index.
        const uint32_t drawn = DrawColour(colours);
        // Stored before the clone is looked up, so the puzzle's state is complete even for a
        // memory without geometry.
        m_colour[i] = i == 0 ? 0 : drawn;
        ResPtr clone = Clone(i);
        if (!clone.IsResolved())
            continue;
        dream::Guarded(kDreamworldPuzzleOwner, "a memory's colour", [&] {
            for (uint32_t k = 0; k < kEffects; ++k) {
                ResPtr effect = GeometryGetPixelEffect(clone, k);
                if (!effect.IsResolved())
                    continue;
                // Cleared first, so that the offset set next counts from the start of the strip
                // and not from an earlier activation's colour.
                PfxUvReset(effect, kColourStage);
                PfxUvTranslate(effect, kColourStage, static_cast<float>(m_colour[i]) * m_uvStep, 0.0f);
            }
        });
    }
}

void w4_dreamworld_puzzle::InitMemoryTextures()
{
    InitMemoryColours();
    for (uint32_t i = 0; i < kMemories; ++i) {
        // Drawn before the clone is tested, so a memory without geometry uses up its three numbers
        // and does not shift those of the memories after it.
        const float a = dream::Random(m_randomGenerator, -0.05f, -0.3f);
        const float b = dream::Random(m_randomGenerator, -0.02f, -0.2f);
        const float c = dream::Random(m_randomGenerator, -3.0f, -29.0f);
        ResPtr clone = Clone(i);
        if (!clone.IsResolved())
            continue;
        dream::Guarded(kDreamworldPuzzleOwner, "a memory's scrolls", [&] {
            ResPtr first = GeometryGetPixelEffect(clone, 0);
            if (first.IsResolved()) {
                PfxSetUvScrollSpeed(first, kScrollStage, a, b);
                PfxSetUvRotateSpeed(first, kScrollStage, c, 0.0f, 0.0f);
            }
            ResPtr second = GeometryGetPixelEffect(clone, 1);
            if (second.IsResolved())
                PfxSetUvScrollSpeed(second, kScrollStage, -0.1f, -0.05f);
        });
    }
}

// Runs from the first frame, after PrepareMemory has made the fades that are handed on here. The
// emitter and the orbit are tied to the memory's geometry and so follow it along its path.
void w4_dreamworld_puzzle::PrepareParticles(uint32_t i)
{
    MemoryParticles& particles = m_memories[i];
    if (!particles.system.IsResolved())
        return;
    ResPtr clone = Clone(i);
    dream::Guarded(kDreamworldPuzzleOwner, "a memory's particles", [&] {
        NevraNodeDetach(particles.system);
        NevraNodeAttachToLayer(particles.system, kParticleLayer, kLayerNodeType);
        ParticleSystemStart(particles.system);
        particles.system.Child(particles.emitter, "emitter");
        particles.system.Child(particles.orbital, "orbital_0");
        particles.system.Child(particles.handRepulsor, "hand_repulsor");
        particles.system.Child(particles.renderer, "renderer");
        if (clone.IsResolved()) {
            if (particles.emitter.IsResolved())
                PSPositionalAttachToParent(particles.emitter, clone);
            if (particles.orbital.IsResolved())
                PSPositionalAttachToParent(particles.orbital, clone);
        }
        if (particles.renderer.IsResolved())
            PSRendererSetBlendMode(particles.renderer, kBlendSource, kBlendDestination);
        m_spriteControllers[i] = dream::FindNamed<AiGeometryColorControllerPSSprite>(
            m_pGCCPSSprite_MemoryOrbitalResPtr[i], "AiGeometryColorControllerPSSprite");
        if (AiGeometryColorControllerPSSprite* const controller = m_spriteControllers[i]) {
            controller->SetGeometry(particles.renderer);
            controller->AddAlphaInterpolator(m_fades[i]);
            controller->SwitchToNextState(true);
            InterpolatorStop(m_fades[i]);
        }
        // The particles circle fast while the memory still has to fly in. OnMemoryPathEnd brings
        // them down to the same 5 to 8 once it has reached its place.
        if (m_firstTime)
            PSOrbitalSolverSetSpeed(particles.system, 15.0f, 16.0f);
        else
            PSOrbitalSolverSetSpeed(particles.system, 5.0f, 8.0f);
        GeometrySetVisibility(particles.system, !m_firstTime);
    });
}

// Does the one-off particle setup, passes this frame on to OnFrame so that it is not lost, and
// then swaps itself for OnFrame. Left connected, it would restart the particle systems on every
// frame.
void w4_dreamworld_puzzle::OnFirstFrame(uint32_t deltaMs, uint32_t frameNumber)
{
    for (uint32_t i = 0; i < kMemories; ++i)
        PrepareParticles(i);
    OnFrame(deltaMs, frameNumber);
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_dreamworld_puzzle::OnFirstFrame);
    Connect(EngineGetSignalDoFrame(), this, &w4_dreamworld_puzzle::OnFrame, kDreamworldPuzzleFrameLevel);
}

void w4_dreamworld_puzzle::OnFrame(uint32_t, uint32_t)
{
    // Turns the visible memories to face the camera; hidden ones are left alone.
    for (ResPtr& clone : m_clones)
        if (clone.IsResolved() && GeometryIsVisible(clone))
            BillboardingSpherical(NevraNodeGetNode(clone));
    SolvedTest();
}

// Polled each frame, so it does not matter whether a hover or ForceColour made the last memory
// white.
void w4_dreamworld_puzzle::SolvedTest()
{
    if (m_whiteCount != kMemories || m_finished)
        return;
    // Set before anything else, so the sequence below runs once although the white count stays
    // full. A value of true read at activation blocks it in the same way.
    m_finished = true;
    dream::Guarded(kDreamworldPuzzleOwner, "the finish variable",
                   [this] { VariableSetValue(m_isDreamworldPuzzleFinish, true); });
    // Comes after the finish variable is written, so that the save point is updated with the
    // puzzle already marked as solved.
    UpdateSavePoint();
    FadeHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    ResPtr first = GetFirstMemory();
    if (first.IsResolved())
        OrientationLookAt(kSolvedLookAt, first, kLookAtSpeed, nullptr);
    m_signalSolved.Emit();
    SetAllHovers(false);
}

void w4_dreamworld_puzzle::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The signal reports the end of any look-at, so the name picks out the one started by
    // SolvedTest.
    if (std::string(name.c_str()) != kSolvedLookAt)
        return;
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    for (uint32_t i = 0; i < kMemories; ++i) {
        if (AiSplinePath* const path = m_splinePaths[i]) {
            // Leg 2 starts at the near point where the memory rests, so the formation legs are
            // skipped.
            path->SetCurrentPath(2);
            path->Start();
        }
        if (m_memories[i].system.IsResolved())
            dream::Guarded(kDreamworldPuzzleOwner, "a memory's orbit",
                           [&] { PSOrbitalSolverSetSpeed(m_memories[i].system, 26.0f, 28.0f); });
    }
    ResPtr success(kSuccessBlock);
    StartBlock(success);
}

void w4_dreamworld_puzzle::OnMouse(const tavik::MouseEvent& event)
{
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    // This handler runs before the user controls' own on the same press,
    // so the mode is the one the press switches away from.
    AiUserControls* const controls = all::UserControls();
    // A press that leaves the dream world screen mode turns the hovers on; a press in another
    // mode, or with no user controls present, turns them off.
    SetAllHovers(controls && controls->GetMode() == AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN);
}

// Brings one memory into view at the end of its delay. The timer is stopped and disconnected, so
// it fires once per launch.
void w4_dreamworld_puzzle::OnMemoryTimer(Timer& timer, uint32_t memory)
{
    const uint32_t i = memory % kMemories;
    timer.Stop();
    if (AiSplinePath* const path = m_splinePaths[i])
        path->Start();
    if (m_fades[i].IsResolved())
        PlayFade(m_fades[i], 0);
    DisableUserDataConnection(timer, this, &w4_dreamworld_puzzle::OnMemoryTimer);
    ResPtr clone = Clone(i);
    if (clone.IsResolved())
        GeometrySetVisibility(clone, true);
    MemoryParticles& particles = m_memories[i];
    if (particles.system.IsResolved())
        GeometrySetVisibility(particles.system, true);
    // The sprites are made visible above, so their alpha is set to 0 here to let them begin
    // transparent, like the geometry.
    if (particles.renderer.IsResolved())
        PSRendererSpriteSetBlendAlpha(particles.renderer, 0.0f);
}

// Starts at 1, so memory 0 is not launched here, yet the formation count still expects its two
// path ends.
void w4_dreamworld_puzzle::LaunchOtherMemories()
{
    oxa::RandomUniform delays(EngineGetCurrentFrameNumber());
    const float longest = static_cast<float>(m_memoriesFormationDuration);
    for (uint32_t i = 1; i < kMemories; ++i) {
        ConnectWithUserData(m_memoryTimers[i], this, &w4_dreamworld_puzzle::OnMemoryTimer, i);
        // Each memory gets its own random delay, which spreads the arrivals. With the default
        // duration of 20000, the delays fall between 1000 and 20000.
        m_memoryTimers[i].SetTick(
            dream::WholePart(dream::Random(delays, 1000.0f, longest), std::numeric_limits<uint32_t>::max()));
        m_memoryTimers[i].Start();
    }
}

// Counts leg ends over all memories. The test is for equality, so the legs flown later towards the
// gathering point push the count past the mark without announcing the formation again.
void w4_dreamworld_puzzle::OnMemoryPathEnd(uint32_t pathIndex, uint32_t memory)
{
    const uint32_t i = memory % kMemories;
    ++m_pathEndCount;
    if (pathIndex == 1) {
        if (AiSplinePath* const path = m_splinePaths[i])
            path->Pause();
        if (m_memories[i].system.IsResolved())
            PSOrbitalSolverSetSpeed(m_memories[i].system, 5.0f, 8.0f);
    }
    if (m_pathEndCount != kFormationPathEnds)
        return;
    dream::Guarded(kDreamworldPuzzleOwner, "the first-time variable",
                   [this] { VariableSetValue(m_isDreamworldPuzzleFirstTime, false); });
    m_firstTime = false;
    // Follows the write of the first-time variable, so the save point already holds the memories
    // as formed.
    UpdateSavePoint();
    m_signalFormationCompleted.Emit();
}

void w4_dreamworld_puzzle::OnMemoryArrived()
{
    ++m_arrivedCount;
    if (m_arrivedCount == kMemories)
        m_signalMemoriesGathered.Emit();
}

void w4_dreamworld_puzzle::StartPuzzle()
{
    // Seeds the generator that later draws the neighbours' random colours; the starting colours
    // come from a separate one in InitMemoryColours.
    m_randomGenerator.Randomize(EngineGetCurrentFrameNumber());
    FadeHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD);
    CameraSetPitch(dream::kPuzzlePitch);
    CameraSetYaw(dream::kPuzzleYaw);
    SetAllHovers(true);
}

void w4_dreamworld_puzzle::PlayMemoryFades(bool fadeIn)
{
    for (ResPtr& fade : m_fades)
        if (fade.IsResolved())
            PlayFade(fade, fadeIn ? 0 : 1);
}

// A new memory advances one colour, while stepping straight back to the previous one changes
// nothing but counts a return. Two returns to the same memory scramble its neighbours. For the
// cursor path 3, 5, 3, 7, 3, the second visit to 3 sets the count to 1, going on to 7 keeps it,
// and the last visit makes it 2.
void w4_dreamworld_puzzle::OnMemoryCursorEnter(tavik::Resource*, uint32_t memory)
{
    const uint32_t m = memory % kMemories;
    const uint32_t current = m_hoverCurrent;
    // Leaving a memory for empty space and entering it again does nothing; another memory must be
    // entered in between.
    if (m == current)
        return;
    if (m == m_hoverPrevious) {
        // Back onto the memory the cursor came from.
        if (m_returnTarget == m) {
            ++m_returnCount;
        } else {
            // Swinging between two memories ends up here each time, since the target changes with
            // every swing, so it never reaches 2.
            m_returnCount = 1;
            m_returnTarget = m;
        }
        m_hoverPrevious = current;
        m_hoverCurrent = m;
        if (m_returnCount == 2) {
            m_returnCount = 0;
            for (const uint32_t neighbour : m_memoriesNear[m])
                if (neighbour != 0)
                    ChangeMemoryColour(neighbour, Step::Random);
            StartBlock(m_cmd_snd_disco);
        }
        return;
    }
    // Memory 0 has no colour to change, and passing over it does not break a run of returns.
    if (m != 0) {
        ChangeMemoryColour(m, Step::Next);
        // The run survives only when the cursor sets out from the memory it is returning to. In
        // the path 3, 5, 3, 7, 9, the step from 7 to 9 clears it.
        if (m_returnTarget != current)
            m_returnCount = 0;
    }
    m_hoverPrevious = current;
    m_hoverCurrent = m;
}

// Next walks through the seven colours and wraps, so 6 becomes 0 and adds a white memory, while 0
// becomes 1 and removes one. Random never yields white, so it can only lower the white count or
// leave it. Memory 0 keeps colour 0 and leaves the count alone.
void w4_dreamworld_puzzle::ChangeMemoryColour(uint32_t memory, Step step)
{
    const uint32_t i = memory % kMemories;
    const uint32_t old = m_colour[i];
    uint32_t colour = 0;
    if (i != 0) {
        if (step == Step::Random) {
            // Redraws until the colour differs from the old one, so a scrambled neighbour visibly
            // changes. A white neighbour accepts the first draw, since 0 is never drawn.
            do
                colour = DrawColour(m_randomGenerator);
            while (colour == old);
        } else {
            colour = (old + 1) % kColours;
        }
        if (colour == 0)
            ++m_whiteCount;
        if (old == 0)
            --m_whiteCount;
    }
    // The sound and the orbits belong to a direct hover: the chosen memory's particles swing wide
    // and the others close in. Scrambled neighbours skip this, so the wide orbit does not jump to
    // them.
    if (step == Step::Next) {
        StartBlock(m_colourSounds[colour]);
        for (uint32_t k = 0; k < kMemories; ++k)
            if (m_memories[k].system.IsResolved())
                dream::Guarded(kDreamworldPuzzleOwner, "an orbit radius", [&] {
                    if (k == i)
                        PSOrbitalSolverSetRadius(m_memories[k].system, 10.0f, 12.0f);
                    else
                        PSOrbitalSolverSetRadius(m_memories[k].system, 0.4f, 2.0f);
                });
    }
    m_colour[i] = colour;
    ScrollToColour(i, colour);
}

void w4_dreamworld_puzzle::ScrollToColour(uint32_t i, uint32_t colour)
{
    ResPtr clone = Clone(i);
    if (!clone.IsResolved())
        return;
    dream::Guarded(kDreamworldPuzzleOwner, "a colour scroll", [&] {
        ResPtr first = GeometryGetPixelEffect(clone, 0);
        if (!first.IsResolved())
            return;
        // The strip only ever scrolls forward: past the target, the next
        // repetition of the strip is the goal.
        const float target = static_cast<float>(colour) * m_uvStep;
        // The offset is read back from the first effect and the resulting goal is used for each
        // effect, so they stay together even if a scroll is still under way.
        oxa::Matrix44 matrix;
        PfxGetTexCoordMatrix(first, kColourStage, matrix);
        const float offset = std::isfinite(matrix.m[3]) ? matrix.m[3] : 0.0f;
        // The whole part is the number of strip repetitions already passed. From colour 5 (0.714)
        // to colour 2 (0.286), the target lies behind, so base becomes 1 and the goal is 1.286.
        // From 1.0 to colour 1, base stays 1 and the goal is 1.143.
        float base = std::trunc(offset);
        if (offset - base > target)
            base += 1.0f;
        for (uint32_t k = 0; k < kEffects; ++k) {
            ResPtr effect = GeometryGetPixelEffect(clone, k);
            if (effect.IsResolved())
                PfxScrollUvTo(effect, kColourStage, true, false, base + target, 0.0f, m_changeColorTime);
        }
    });
}

// Changes the stored colour and the white count without scrolling the texture or playing a sound.
// The colour wraps, so 9 becomes 2, and memory 0 stays white whatever is asked.
void w4_dreamworld_puzzle::ForceColour(uint32_t memory, uint32_t colour)
{
    const uint32_t i = memory % kMemories;
    const uint32_t next = i == 0 ? 0 : colour % kColours;
    if (i != 0) {
        // Counts changes to and from white, not calls: forcing white on a memory that is already
        // white leaves the count as it was.
        if (next == 0 && m_colour[i] != 0)
            ++m_whiteCount;
        if (next != 0 && m_colour[i] == 0)
            --m_whiteCount;
    }
    m_colour[i] = next;
}

void w4_dreamworld_puzzle::OnDesactivate()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_dreamworld_puzzle::OnFrame);
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_dreamworld_puzzle::OnEndOfLookAt);
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_dreamworld_puzzle::OnMouse);
}

} // namespace ai
