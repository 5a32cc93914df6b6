/*
 * Checks how the generic systems turn their configuration records into channels, solvers and
 * renderer calls, and how they behave once running. Most tests set records, initialise, and
 * compare the solver lists or look up channels by ID. Others emit and kill particles, change
 * settings on a live system, or shut it down and use it again. The expected lists are ordered, so
 * a change in the order in which solvers are created shows up here.
 */
#include "GenericSystemFixture.h"

#include <selk/DeathList.h>
#include <selk/EShape.h>
#include <selk/SBackupOldPos.h>
#include <selk/SBouncePlane.h>
#include <selk/SDeathPlane.h>
#include <selk/SLife.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SOrbital.h>
#include <selk/SRotation.h>
#include <selk/STextureTiling.h>

#include <type_traits>

namespace selk_test {
namespace {

using selk_partsyslib::PSGenericBase;
using selk_partsyslib::PSGenericGeometry;
using selk_partsyslib::PSGenericSprite;
using IdList = std::vector<uint32_t>;
using Names = std::vector<std::string>;

// A copy would share the records and the solvers the system owns.
static_assert(!std::is_copy_constructible_v<PSGenericSprite> && !std::is_copy_assignable_v<PSGenericSprite>);

// The opacity, colour and sprite size interpolators all report this ID, so a list shows how many
// there are and where, but not which is which.
constexpr uint32_t kInterpolator = 0x49C001A9;
constexpr uint32_t kNewton = selk::SNewtonNumInt::ClassID;
constexpr uint32_t kPoint = selk::EPoint::ClassID;

class GenericSystemTest : public GenericSystemFixture {};

// Without any records a system gets three channels, the motion solver and a point emitter. The
// emitter is made by Initialize, so there is none before it, and it is filed for births but not
// among the per-frame solvers.
TEST_F(GenericSystemTest, ABareSystemHasMotionAndItsEmitterOnly)
{
    auto* system = Make<PSGenericSprite>();
    EXPECT_EQ(system->GetEmitter(), nullptr);
    ASSERT_TRUE(system->Initialize());
    EXPECT_EQ(Created(), (Names{"41A00B40", "41A00B43", "41A00B41"}));
    EXPECT_EQ(SolverIds(*system), (IdList{kNewton, kPoint}));
    EXPECT_EQ(UpdateIds(*system), (IdList{kNewton}));
    EXPECT_EQ(EmitterIds(*system), (IdList{kPoint}));
    ASSERT_NE(system->GetEmitter(), nullptr);
    // The target follows the maximum of 8 set by the fixture.
    EXPECT_EQ(system->GetTargetPartCount(), 8u);
    EXPECT_TRUE(system->IsParticleManagementEnabled());
}

// Turns on nearly all records at once, so that the order between the optional solvers is pinned
// down and not just their presence.
TEST_F(GenericSystemTest, EveryRecordFilesItsSolversInTheFixedOrder)
{
    auto* system = Make<PSGenericSprite>();
    system->SetOpacityParams(Stages<selk::StageOpacity>(0.0f, 1.0f, true));
    system->SetColorParams(Stages<selk::StageColor>(oxa::Vector3::One, oxa::Vector3::Zero, true));
    system->SetHasLifeTime(true);
    system->SetLifeStagesTime({1.0f, 1.0f}, {2.0f, 2.0f}, {1.0f, 1.0f});
    PSGenericBase::OrbitalParams orbit;
    orbit.m_Enabled = true;
    orbit.m_Speed.Set(1.0f, 1.0f);
    orbit.m_Radius.Set(1.0f, 1.0f);
    system->SetOrbitalParams(orbit);
    PSGenericBase::BouncePlaneParams bounce;
    bounce.m_Plane = oxa::Plane(0.0f, 1.0f, 0.0f, 0.0f);
    system->AddBounceParams(bounce);
    // The same record twice must give two bounce solvers; equal records are not merged.
    system->AddBounceParams(bounce);
    PSGenericBase::DeathPlaneParams death;
    death.m_Enabled = true;
    death.m_Planes.push_back(oxa::Plane(0.0f, -1.0f, 0.0f, 5.0f));
    system->SetDeathPlaneParams(death);
    auto size = Stages<selk::StageSpriteSize>(oxa::Vector2(1.0f, 1.0f), oxa::Vector2(2.0f, 2.0f), true);
    system->SetScaleParams(size);
    system->IsRotating(true);
    system->IsTextureTiled(true);
    PSGenericBase::EmitterParams emitter;
    emitter.m_ShapeType = selk::EShape::ShapeSphere;
    emitter.m_PositionParams[0] = 3.0f;
    system->SetEmitterParams(emitter);
    ASSERT_TRUE(system->Initialize());

    const uint32_t bouncer = selk::SBouncePlane::ClassID;
    // The three interpolators are opacity, colour and, after the planes and the position backup,
    // size. The life solver comes last, after the solvers that read the stages.
    EXPECT_EQ(UpdateIds(*system),
              (IdList{kNewton, kInterpolator, kInterpolator, selk::SOrbital::ClassID, bouncer, bouncer,
                   selk::SDeathPlane::ClassID, selk::SBackupOldPos::ClassID, kInterpolator, selk::SRotation::ClassID,
                   selk::SLife::ClassID}));
    // Motion, bounces and the death plane do nothing at birth and are missing here. Tiling appears
    // only in this list, and the shape closes it.
    EXPECT_EQ(EmitterIds(*system),
              (IdList{kInterpolator, kInterpolator, selk::SOrbital::ClassID, selk::SBackupOldPos::ClassID, kInterpolator,
                   selk::SRotation::ClassID, selk::STextureTiling::ClassID, selk::SLife::ClassID,
                   selk::ESphere::ClassID}));
    EXPECT_EQ(system->GetEmitter()->GetShapeType(), selk::EShape::ShapeSphere);
    ASSERT_NE(system->GetLifeSolver(), nullptr);
    EXPECT_TRUE(system->GetLifeSolver()->HasStages());
    EXPECT_NE(system->GetOrbitalSolver(), nullptr);
    EXPECT_NE(system->GetDeathPlaneSolver(), nullptr);
    for (uint32_t id : {0x45800645u, 0x49C0017Cu, 0x49C0017Du, 0x49C001C1u, 0x5970000Eu, 0x45700656u, 0x49C0017Eu,
                        0x45700657u, 0x49C0017Fu, 0x49C00181u, 0x45700647u, 0x45700747u})
        EXPECT_NE(system->GetInterface(id), nullptr) << std::hex << id;

    // A frame runs them all.
    system->Start();
    // Eight particles fill the system. The stages last 1, 2 and 1 seconds, so a step of 0.1 ends
    // no life and all eight remain.
    system->EmitParticles(8);
    EXPECT_TRUE(system->Update(0.1f));
    EXPECT_EQ(system->GetCurPartCount(), 8u);
}

// An enabled record without interpolation still needs one interpolator to write the birth value,
// but neither stages nor a rate channel. A record that is not enabled adds nothing, even with its
// interpolate flag set.
TEST_F(GenericSystemTest, LifeStagesAreOnOnlyForAnEnabledInterpolatingRecord)
{
    const struct {
        bool enabled;
        bool interpolate;
        bool stages;
        size_t interpolators;
    } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {false, true, false, 0}, {true, true, true, 1}};
    for (const auto& c : cases) {
        auto* system = Make<PSGenericGeometry>();
        system->SetOpacityParams(Stages<selk::StageOpacity>(1.0f, 0.0f, c.interpolate, c.enabled));
        system->SetHasLifeTime(true);
        ASSERT_TRUE(system->Initialize());
        EXPECT_EQ(system->GetLifeSolver()->HasStages(), c.stages);
        EXPECT_EQ(system->GetInterface(selk::ILifeStages::ClassInterfaceID) != nullptr, c.stages);
        // Counted among the emitters because an interpolator with a fixed value is not filed for
        // each frame.
        const IdList emitters = EmitterIds(*system);
        EXPECT_EQ(size_t(std::count(emitters.begin(), emitters.end(), kInterpolator)), c.interpolators);
        EXPECT_EQ(system->GetInterface(0x49C0017C) != nullptr, c.enabled && c.interpolate);
    }
}

// Either reason alone must bring in the position backup, so each is tried on a system of its own.
// The backup runs after the bounce solver.
TEST_F(GenericSystemTest, BouncesAndDeathSignalsKeepOldPositions)
{
    auto* bouncing = Make<PSGenericSprite>();
    bouncing->AddBounceParams({});
    ASSERT_TRUE(bouncing->Initialize());
    EXPECT_NE(bouncing->GetInterface(selk::IOldPositionV3::ClassInterfaceID), nullptr);
    EXPECT_EQ(UpdateIds(*bouncing), (IdList{kNewton, selk::SBouncePlane::ClassID, selk::SBackupOldPos::ClassID}));

    auto* signalling = Make<PSGenericSprite>();
    signalling->SetNeedDeathSignal(true);
    ASSERT_TRUE(signalling->Initialize());
    EXPECT_EQ(UpdateIds(*signalling), (IdList{kNewton, selk::SBackupOldPos::ClassID}));
}

// After initialisation the solvers exist already, so a further record is refused and the count
// stays at 1. Shutdown clears the records.
TEST_F(GenericSystemTest, BounceRecordsAreStoredOnlyBeforeInitialisation)
{
    auto* system = Make<PSGenericSprite>();
    PSGenericBase::BouncePlaneParams first;
    first.m_SpeedLossFactor = 0.5f;
    system->AddBounceParams(first);
    // Index 1 is one past the single record, and setting it must not add another.
    system->SetBounceParams(1u, first); // no such record
    EXPECT_EQ(system->GetNumBounceParams(), 1u);
    ASSERT_TRUE(system->Initialize());
    system->AddBounceParams(first);
    EXPECT_EQ(system->GetNumBounceParams(), 1u);
    system->Shutdown();
    EXPECT_EQ(system->GetNumBounceParams(), 0u);
}

// Each generic class initialises just the kind of renderer it draws with. Any other still has its
// particle count reset.
TEST_F(GenericSystemTest, OnlyARendererOfTheNeededTypeIsInitialised)
{
    auto* sprite = Make<PSGenericSprite>();
    ASSERT_TRUE(sprite->Initialize());
    EXPECT_TRUE(Logged("Initialize 8"));
    // The size comes from the defaults of 1 by 1 set when the sprite system is created.
    EXPECT_TRUE(Logged("SpriteSize 1 1"));

    // The log is shared, so the sprite system's entries would otherwise satisfy or spoil the
    // checks below.
    log->clear();
    auto* geometry = Make<PSGenericGeometry>();
    ASSERT_TRUE(geometry->Initialize()); // a sprite renderer: left alone
    EXPECT_FALSE(Logged("Initialize 8"));
    EXPECT_TRUE(Logged("SetCount 0"));

    log->clear();
    // Made without the usual recorder, which answers as a sprite renderer, so that one answering
    // as geometry can take its place.
    auto* other = Make<PSGenericGeometry>(false);
    other->SetRenderer(new GeometryRecorder(log));
    ASSERT_TRUE(other->Initialize());
    EXPECT_TRUE(Logged("Initialize 8"));
}

// Setting a colour on a live system passes the new birth range to the running interpolator. The
// first particle keeps red, the second is born blue.
TEST_F(GenericSystemTest, AColourChangeReachesLaterBirthsOnly)
{
    auto* system = Make<PSGenericSprite>();
    const oxa::Vector3 red(1.0f, 0.0f, 0.0f);
    const oxa::Vector3 blue(0.0f, 0.0f, 1.0f);
    system->SetColorParams(Stages<selk::StageColor>(red, red, false));
    ASSERT_TRUE(system->Initialize());
    system->EmitParticles(1);
    auto blueParams = Stages<selk::StageColor>(blue, red, true);
    system->SetColorParams(blueParams);
    // The stored record takes the new flag even though the running solver does not.
    EXPECT_TRUE(system->GetColorParams().m_Interpolate);
    system->EmitParticles(1);
    const auto& colours = system->GetInterface<selk::IColorRGBAF>()->GetData();
    // The slots follow the order of birth: 0 was emitted before the change and 1 after it.
    EXPECT_EQ(colours[0].r, 1.0f);
    EXPECT_EQ(colours[1].r, 0.0f);
    EXPECT_EQ(colours[1].b, 1.0f);
    // The running interpolator keeps its flags: still not filed per frame.
    EXPECT_EQ(UpdateIds(*system), (IdList{kNewton}));
}

// Gravity and default force share one value, and the last setter wins until Initialize, which
// applies gravity again. The zero force set in between is therefore lost.
TEST_F(GenericSystemTest, GravityIsTheDefaultForce)
{
    auto* system = Make<PSGenericSprite>();
    system->SetGravity(oxa::Vector3(0.0f, -9.8f, 0.0f));
    EXPECT_EQ(system->GetDefaultForce(), oxa::Vector3(0.0f, -9.8f, 0.0f));
    system->SetDefaultForce(oxa::Vector3::Zero);
    ASSERT_TRUE(system->Initialize());
    EXPECT_EQ(system->GetDefaultForce(), oxa::Vector3(0.0f, -9.8f, 0.0f));
    system->SetGravity(oxa::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(system->GetDefaultForce(), oxa::Vector3(1.0f, 0.0f, 0.0f));
}

// Four particles have the indices 0 to 3, so 4 and 9 are out of range and ignored. Particle 1 dies
// silently and 3 with a signal, which leaves one recorded death and two live particles.
TEST_F(GenericSystemTest, KillsWithAndWithoutSignal)
{
    auto* system = Make<PSGenericSprite>();
    system->SetNeedDeathSignal(true);
    ASSERT_TRUE(system->Initialize());
    // Otherwise the system could emit particles of its own during the update and change the count.
    system->EnableParticleManagement(false);
    system->Start();
    system->EmitParticles(4);
    struct Slot : selk::IDeathList::DeathSignal::SlotType {
        std::vector<uint32_t> deaths;
        void Call(uint32_t index, const oxa::Vector3&) override { deaths.push_back(index); }
    } slot;
    system->GetSignalDeathOfParticle().Connect(slot);
    system->KillParticleSilently(1);
    system->KillParticle(3);
    system->KillParticle(4); // past the live particles: ignored
    system->KillParticleSilently(9);
    // The kills are checked after a frame has run, once the update has dealt with them.
    system->Update(0.1f);
    EXPECT_EQ(slot.deaths, (std::vector<uint32_t>{3}));
    EXPECT_EQ(system->GetCurPartCount(), 2u);
}

// Shutdown frees the solvers, so the setters must find null pointers and fall back to storing the
// record, as they do before initialisation.
TEST_F(GenericSystemTest, AfterShutdownTheSettersReachNoFreedSolver)
{
    auto* system = Make<PSGenericSprite>();
    const oxa::Vector3 red(1.0f, 0.0f, 0.0f);
    system->SetColorParams(Stages<selk::StageColor>(red, red, false));
    system->SetHasLifeTime(true);
    ASSERT_TRUE(system->Initialize());
    system->Shutdown();
    EXPECT_EQ(system->GetEmitter(), nullptr);
    EXPECT_EQ(system->GetLifeSolver(), nullptr);
    system->SetColorParams(Stages<selk::StageColor>(red, red, true));
    EXPECT_TRUE(system->GetColorParams().m_Interpolate);
}

// Shape type 9 matches no emitter class. Initialisation still succeeds, and the system runs with
// the motion solver alone.
TEST_F(GenericSystemTest, AnUnknownShapeRunsWithoutEmitting)
{
    auto* system = Make<PSGenericSprite>();
    PSGenericBase::EmitterParams emitter;
    emitter.m_ShapeType = 9;
    system->SetEmitterParams(emitter);
    ASSERT_TRUE(system->Initialize());
    EXPECT_EQ(system->GetEmitter(), nullptr);
    EXPECT_EQ(SolverIds(*system), (IdList{kNewton}));
    system->Start();
    EXPECT_TRUE(system->Update(0.1f));
}

// The record is set before the shape exists, so Initialize must carry it over. Values other than
// the defaults are read back from the shape, showing that its type, velocity type, speed and
// matrix arrive.
TEST_F(GenericSystemTest, EmitterRecordReachesTheShape)
{
    auto* system = Make<PSGenericSprite>();
    PSGenericBase::EmitterParams emitter;
    emitter.m_ShapeType = selk::EShape::ShapeBox;
    emitter.m_VelocityType = selk::EShape::VelocityCone;
    emitter.m_Speed.Set(2.0f, 3.0f);
    emitter.m_GlobalMatrix.m[3] = 7.0f;
    system->SetEmitterParams(emitter);
    ASSERT_TRUE(system->Initialize());
    const selk::EShape* shape = system->GetEmitter();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetShapeType(), selk::EShape::ShapeBox);
    EXPECT_EQ(shape->GetVelocityType(), selk::EShape::VelocityCone);
    EXPECT_EQ(shape->GetSpeed().m_Max, 3.0f);
    EXPECT_EQ(shape->GetGlobalMatrix().m[3], 7.0f);
}

// Cloning copies settings, not solvers: the clone has to be initialised itself and then builds its
// own from the copied records.
TEST_F(GenericSystemTest, OnCloneCopiesTheConfiguration)
{
    auto* source = Make<PSGenericSprite>();
    source->SetHasLifeTime(true);
    source->SetGravity(oxa::Vector3(0.0f, -1.0f, 0.0f));
    source->IsColorHSV(true);
    source->SetColorParams(Stages<selk::StageColor>(oxa::Vector3::One, oxa::Vector3::One, false));
    source->AddBounceParams({});
    source->AddBounceParams({});
    source->IsRotating(true);
    source->SetDefaultSpriteSize(3.0f, 4.0f);

    auto* clone = Make<PSGenericSprite>();
    clone->OnClone(source);
    EXPECT_TRUE(clone->GetHasLifeTime());
    EXPECT_TRUE(clone->GetIsColorHsv());
    EXPECT_TRUE(clone->GetColorParams().m_Enabled);
    EXPECT_EQ(clone->GetNumBounceParams(), 2u);
    ASSERT_TRUE(clone->Initialize());
    EXPECT_EQ(clone->GetDefaultForce(), oxa::Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_NE(clone->GetInterface(selk::ISpriteRotation::ClassInterfaceID), nullptr);
    // The source is never initialised, so this entry can come only from the clone.
    EXPECT_TRUE(Logged("SpriteSize 3 4"));

    // An initialised system takes no bounce records.
    auto* running = Make<PSGenericSprite>();
    ASSERT_TRUE(running->Initialize());
    // The copy goes through the same rule as AddBounceParams, so the source's two records are
    // refused and the count stays 0.
    running->OnClone(source);
    EXPECT_EQ(running->GetNumBounceParams(), 0u);
}

} // namespace
} // namespace selk_test
