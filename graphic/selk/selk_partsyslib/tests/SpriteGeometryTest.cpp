/*
 * These tests check which channels and solvers the generic sprite and geometry systems build from
 * their settings, and which values new particles receive. Settings are made first; Initialize then
 * turns them into channels and solvers, and EmitParticles draws the birth values. An absent
 * channel shows up as a null interface, which is how the tests tell that a feature stayed off.
 * Several cases set the two systems side by side because they treat the same stage flags or
 * defaults differently.
 */
#include "GenericSystemFixture.h"

#include <selk/SLife.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SRotation.h>
#include <selk/SSpritePendulumRotation.h>
#include <selk/STextureTiling.h>

namespace selk_test {
namespace {

using selk_partsyslib::PSGenericBase;
using selk_partsyslib::PSGenericGeometry;
using selk_partsyslib::PSGenericSprite;
using IdList = std::vector<uint32_t>;

class SpriteGeometryTest : public GenericSystemFixture {};

TEST_F(SpriteGeometryTest, ClassesAnswerTheirIdentity)
{
    auto* sprite = Make<PSGenericSprite>();
    auto* geometry = Make<PSGenericGeometry>();
    EXPECT_EQ(sprite->GetClassID(), 0x45700835u);
    EXPECT_EQ(geometry->GetClassID(), 0x49C001C7u);
    EXPECT_EQ(sprite->GetVersionNumber(), 1u);
    EXPECT_EQ(geometry->GetVersionNumber(), 1u);
    EXPECT_EQ(sprite->GetNeededRendererType(), selk::RendererTypeSprite);
    EXPECT_EQ(geometry->GetNeededRendererType(), selk::RendererTypeGeometry);
    EXPECT_STREQ(PSGenericSprite::GetEditionClassName(), "Generic Sprite");
    EXPECT_STREQ(PSGenericGeometry::GetEditionClassName(), "Generic Geometry");
}

TEST_F(SpriteGeometryTest, KeepScaleRatioDefaultsDiffer)
{
    const oxa::Vector2 low(1.0f, 5.0f);
    const oxa::Vector2 high(2.0f, 9.0f);
    auto size = Stages<selk::StageSpriteSize>(low, low, false);
    // Widens only the birth range. Width draws a factor from 1 to 2 and height one from 5 to 9,
    // two ranges that do not overlap.
    size.m_Birth.Set(low, high);
    auto* sprite = Make<PSGenericSprite>();
    sprite->SetScaleParams(size);
    sprite->SetDefaultSpriteSize(10.0f, 20.0f);
    ASSERT_TRUE(sprite->Initialize());
    sprite->EmitParticles(4);
    // Width and height drawn apart, each times the default size.
    const auto& sizes = sprite->GetInterface<selk::ISpriteWidthHeight>()->GetData();
    bool apart = false;
    for (uint32_t i = 0; i < 4; ++i) {
        // The smallest height is 5 * 20 = 100. With a shared factor of at most 2 it could not
        // exceed 40, so this bound already shows a separate draw.
        EXPECT_GE(sizes[i].m_Height, 100.0f);
        apart = apart || sizes[i].m_Height != 2.0f * sizes[i].m_Width;
    }
    EXPECT_TRUE(apart);

    const oxa::Vector3 low3(1.0f, 5.0f, 5.0f);
    auto scale = Stages<selk::StageScale3D>(low3, low3, false);
    // The ranges have the same shape as for the sprite, and again no ratio setting is made.
    // Geometry keeps the ratio by default, so y and z copy the x draw although their own ranges
    // start at 5.
    scale.m_Birth.Set(low3, oxa::Vector3(2.0f, 9.0f, 9.0f));
    auto* geometry = Make<PSGenericGeometry>();
    geometry->SetScale3DParams(scale);
    ASSERT_TRUE(geometry->Initialize());
    geometry->EmitParticles(2);
    const oxa::Vector3 drawn = geometry->GetInterface<selk::IScaleV3>()->GetData()[1];
    EXPECT_LT(drawn.x, 2.0f);
    EXPECT_EQ(drawn.y, drawn.x);
    EXPECT_EQ(drawn.z, drawn.x);
}

TEST_F(SpriteGeometryTest, SpinOrPendulumNeedsTheRotatingFlag)
{
    auto* pendulumOnly = Make<PSGenericSprite>();
    // Without the rotating flag the pendulum flag has no effect: no rotation channel appears, and
    // the solver list holds just the integrator and the point emitter.
    pendulumOnly->IsPendulumRotating(true);
    ASSERT_TRUE(pendulumOnly->Initialize());
    EXPECT_EQ(pendulumOnly->GetInterface(selk::ISpriteRotation::ClassInterfaceID), nullptr);
    EXPECT_EQ(SolverIds(*pendulumOnly), (IdList{selk::SNewtonNumInt::ClassID, selk::EPoint::ClassID}));

    auto* pendulum = Make<PSGenericSprite>();
    pendulum->IsRotating(true);
    // With both flags set, the pendulum takes the place of the plain spin. Its solver joins the
    // update list, and no rotation speed channel is made.
    pendulum->IsPendulumRotating(true);
    pendulum->SetPendulumRotationRange({1.0f, 1.0f});
    pendulum->SetPendulumRotationCycleTime({2.0f, 2.0f});
    ASSERT_TRUE(pendulum->Initialize());
    EXPECT_NE(pendulum->GetInterface(selk::ISpritePendulumRotation::ClassInterfaceID), nullptr);
    EXPECT_EQ(pendulum->GetInterface(selk::ISpriteRotationSpeed::ClassInterfaceID), nullptr);
    EXPECT_EQ(UpdateIds(*pendulum), (IdList{selk::SNewtonNumInt::ClassID, selk::SSpritePendulumRotation::ClassID}));

    auto* spin = Make<PSGenericSprite>();
    spin->IsRotating(true);
    // Equal ends fix the speed at 2, while the starting angle is still drawn for each particle,
    // from 0 up to but excluding pi.
    spin->SetRotationParams({2.0f, 2.0f});
    ASSERT_TRUE(spin->Initialize());
    spin->EmitParticles(8);
    const auto& speeds = spin->GetInterface<selk::ISpriteRotationSpeed>()->GetData();
    const auto& angles = spin->GetInterface<selk::ISpriteRotation>()->GetData();
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(speeds[i], 2.0f);
        EXPECT_GE(angles[i], 0.0f);
        EXPECT_LT(angles[i], 3.1415927f);
    }
}

TEST_F(SpriteGeometryTest, TilesAreDrawnFromTheUsedOnesAtBirthOnly)
{
    auto* sprite = Make<PSGenericSprite>();
    sprite->IsTextureTiled(true);
    oxa::Vector<uint8_t> tiles;
    // With a single used tile each draw must return 5, which makes the random choice testable.
    tiles.push_back(5);
    sprite->SetUsedTextureTiles(tiles);
    ASSERT_TRUE(sprite->Initialize());
    // The tiling solver is listed among the emitters, ahead of the point emitter, and is missing
    // from the update list. A particle therefore keeps its tile after birth.
    EXPECT_EQ(EmitterIds(*sprite), (IdList{selk::STextureTiling::ClassID, selk::EPoint::ClassID}));
    EXPECT_EQ(UpdateIds(*sprite), (IdList{selk::SNewtonNumInt::ClassID}));
    sprite->EmitParticles(2);
    EXPECT_EQ(sprite->GetInterface<selk::ISpriteTextureTiling1>()->GetData()[1], 5u);
}

TEST_F(SpriteGeometryTest, SizeInterpolationTurnsOnLifeStages)
{
    auto* sprite = Make<PSGenericSprite>();
    sprite->SetHasLifeTime(true);
    // Life stages are never requested directly. An interpolated size needs to know how long growth
    // lasts, so the setting itself must switch them on.
    sprite->SetScaleParams(Stages<selk::StageSpriteSize>(oxa::Vector2(1.0f, 1.0f), oxa::Vector2(2.0f, 2.0f), true));
    ASSERT_TRUE(sprite->Initialize());
    EXPECT_TRUE(sprite->GetLifeSolver()->HasStages());
    EXPECT_NE(sprite->GetInterface(selk::ILifeStages::ClassInterfaceID), nullptr);
    // This is the identifier of the rate channel for sprite size, which the interpolator needs
    // beside the size itself.
    EXPECT_NE(sprite->GetInterface(0x49C0017E), nullptr);

    // The sprite system wants both flags.
    auto* disabled = Make<PSGenericSprite>();
    disabled->SetHasLifeTime(true);
    // The last two arguments ask for interpolation but leave the setting disabled. For a sprite
    // that means neither stages nor a size channel.
    disabled->SetScaleParams(
        Stages<selk::StageSpriteSize>(oxa::Vector2(1.0f, 1.0f), oxa::Vector2(2.0f, 2.0f), true, false));
    ASSERT_TRUE(disabled->Initialize());
    EXPECT_FALSE(disabled->GetLifeSolver()->HasStages());
    EXPECT_EQ(disabled->GetInterface(selk::ISpriteWidthHeight::ClassInterfaceID), nullptr);
}

TEST_F(SpriteGeometryTest, AGeometryScaleThatInterpolatesWantsStagesEvenDisabled)
{
    auto* geometry = Make<PSGenericGeometry>();
    geometry->SetHasLifeTime(true);
    // These are the same flags as in the disabled sprite case, but here interpolation alone turns
    // the stages on. The scale channel still depends on the enabled flag and stays absent.
    geometry->SetScale3DParams(Stages<selk::StageScale3D>(oxa::Vector3::One, oxa::Vector3::One, true, false));
    ASSERT_TRUE(geometry->Initialize());
    EXPECT_TRUE(geometry->GetLifeSolver()->HasStages());
    EXPECT_NE(geometry->GetInterface(selk::ILifeStages::ClassInterfaceID), nullptr);
    EXPECT_EQ(geometry->GetInterface(selk::IScaleV3::ClassInterfaceID), nullptr);

    // No life time is requested here, yet an enabled, interpolating scale still brings the life
    // stages channel along with the scale and its rate channel.
    auto* noLife = Make<PSGenericGeometry>();
    noLife->SetScale3DParams(Stages<selk::StageScale3D>(oxa::Vector3::One, oxa::Vector3::One, true));
    ASSERT_TRUE(noLife->Initialize());
    EXPECT_NE(noLife->GetInterface(selk::ILifeStages::ClassInterfaceID), nullptr);
    EXPECT_NE(noLife->GetInterface(selk::IScaleV3::ClassInterfaceID), nullptr);
    EXPECT_NE(noLife->GetInterface(0x49C001D7), nullptr);
}

TEST_F(SpriteGeometryTest, OrientedOrbitsGetAnOrientationChannel)
{
    PSGenericBase::OrbitalParams orbit;
    orbit.m_Enabled = true;
    orbit.m_Orient = true;
    auto* oriented = Make<PSGenericGeometry>();
    // The explicit refusal shows that the oriented orbit is enough by itself to get the
    // orientation channel.
    oriented->AllocQuaternion(false);
    oriented->SetOrbitalParams(orbit);
    ASSERT_TRUE(oriented->Initialize());
    EXPECT_NE(oriented->GetInterface(selk::IOrientationQuat::ClassInterfaceID), nullptr);

    // Neither an orbit nor a request is set, so this is the baseline without an orientation
    // channel. The next system changes only the request.
    auto* plain = Make<PSGenericGeometry>();
    ASSERT_TRUE(plain->Initialize());
    EXPECT_EQ(plain->GetInterface(selk::IOrientationQuat::ClassInterfaceID), nullptr);
    auto* asked = Make<PSGenericGeometry>();
    asked->AllocQuaternion(true);
    ASSERT_TRUE(asked->Initialize());
    EXPECT_NE(asked->GetInterface(selk::IOrientationQuat::ClassInterfaceID), nullptr);
}

TEST_F(SpriteGeometryTest, WithoutRendererNoSizeIsTold)
{
    // The argument makes the system without a renderer. Setting a default size and initialising
    // must then work and leave the log empty.
    auto* sprite = Make<PSGenericSprite>(false);
    sprite->SetDefaultSpriteSize(2.0f, 3.0f);
    ASSERT_TRUE(sprite->Initialize());
    EXPECT_TRUE(log->empty());
}

TEST_F(SpriteGeometryTest, SpriteCloneCopiesItsOwnSettings)
{
    auto* source = Make<PSGenericSprite>();
    source->IsRotating(true);
    source->IsPendulumRotating(true);
    source->IsTextureTiled(true);
    source->KeepScaleRatio(true);
    auto* clone = Make<PSGenericSprite>();
    // The source is never initialised, so the clone can only receive settings, not channels. The
    // copy has to come before the clone's Initialize, which builds the channels from those flags.
    clone->OnClone(source);
    ASSERT_TRUE(clone->Initialize());
    EXPECT_NE(clone->GetInterface(selk::ISpritePendulumRotation::ClassInterfaceID), nullptr);
    EXPECT_NE(clone->GetInterface(selk::ISpriteTextureTiling1::ClassInterfaceID), nullptr);
}

} // namespace
} // namespace selk_test
