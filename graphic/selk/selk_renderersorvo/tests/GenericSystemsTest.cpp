/*
 * Runs whole particle systems, one of sprites and one of geometry, through the manager and checks
 * what reaches the renderer. Each test makes a system, sets up the system and its renderer, calls
 * Initialize and Start, then steps Update by 0.1 a frame and compares the renderer's output with
 * the live particle count and positions. The fixture starts the rendering side before the particle
 * library and takes them down in reverse. Colour, and scale for the geometry, are held constant so
 * that results can be checked against fixed numbers.
 */
#include "RendererFixture.h"

#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>
#include <selk/Randomizer.h>

#include <nevra/GeometricInstance.h>
#include <orvo/ArraySpriteInfo.h>
#include <orvo/RenderTask.h>

namespace selk_renderer_test {
namespace {

using selk_partsyslib::PSGenericBase;

// Birth, life and death all get the same value, passed for both arguments of Set, so the expected
// result does not depend on a particle's age.
template <selk::StageInterpolatedValue N>
PSGenericBase::LifeStageParameters<N> Constant(const typename selk::StageTraits<N>::Value& value)
{
    PSGenericBase::LifeStageParameters<N> params;
    params.m_Birth.Set(value, value);
    params.m_Life.Set(value, value);
    params.m_Death.Set(value, value);
    params.m_Enabled = true;
    return params;
}

// The generic systems made through the manager, which gives them this
// library's renderers, and run for several frames.
class GenericSystemsTest : public RendererFixture {
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        selk_partsyslib::SelkInitLibrary();
        // A fixed seed makes the random draws repeat from run to run.
        selk::Randomizer::Seed(67);
    }
    void TearDown() override
    {
        // The library was started after the base fixture, so it goes down before it, while the
        // manager is still up.
        selk_partsyslib::SelkShutdownLibrary();
        RendererFixture::TearDown();
    }
    // Hands a null from the manager on to the caller, so tests assert the result before using it.
    // The static_cast relies on ClassID naming exactly System. The capacity of 6 set here can
    // still be changed until Initialize.
    template <class System>
    System* Make()
    {
        auto* system =
            static_cast<System*>(selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(System::ClassID));
        if (system) {
            system->SetMaxPartCount(6);
            system->SetGenerationRate(20.0f);
            system->SetColorParams(Constant<selk::StageColor>(oxa::Vector3(1.0f, 0.5f, 0.0f)));
        }
        return system;
    }
};

TEST_F(GenericSystemsTest, ASpriteSystemDrawsItsParticlesAsOneSpriteList)
{
    auto* system = Make<selk_partsyslib::PSGenericSprite>();
    ASSERT_NE(system, nullptr);
    system->SetDefaultSpriteSize(2.0f, 3.0f);
    system->IsTextureTiled(true);
    oxa::Vector<uint8_t> tiles;
    tiles.push_back(3);
    system->SetUsedTextureTiles(tiles);
    // The cast also proves that the manager paired the system with this library's sprite renderer.
    auto* renderer = dynamic_cast<selk_renderer::RendererOrvoSprite*>(system->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    renderer->SetTextureTiling(2, 2);
    ASSERT_TRUE(system->Initialize());
    system->Start();
    for (int frame = 0; frame < 5; ++frame)
        system->Update(0.1f);

    const uint32_t count = system->GetCurPartCount();
    ASSERT_GT(count, 0u);
    EXPECT_EQ(renderer->GetCurParticleCount(), count);
    EXPECT_TRUE(renderer->GetRenderTask()->IsVisible());
    // Each sprite is a quad of two triangles, so only live particles are counted, not the
    // capacity.
    EXPECT_EQ(renderer->GetSpriteList()->GetNumberOfTriangles(), 2 * count);
    // The solvers wrote straight into the sprite list's arrays.
    auto* positions = static_cast<selk::IPositionV3*>(system->GetInterface(selk::IPositionV3::ClassInterfaceID));
    ASSERT_NE(positions, nullptr);
    oxa::Vector3* drawn = nullptr;
    // The Begin and End pair is used only to learn the array's address, which is then compared
    // with that of the position channel: equal addresses mean no copy lies between them.
    renderer->GetSpriteList()->GetArrayVertexPos()->ModifyBegin(drawn);
    renderer->GetSpriteList()->GetArrayVertexPos()->ModifyEnd();
    EXPECT_EQ(static_cast<void*>(&positions->GetData()[0]), static_cast<void*>(drawn));
    // Colours packed, tiles turned into corners, the size in the records.
    ASSERT_NE(renderer->GetSpriteList()->GetArrayVertexColor(), nullptr);
    oxa::ColorPacked* colors = nullptr;
    renderer->GetSpriteList()->GetArrayVertexColor()->ModifyBegin(colors);
    renderer->GetSpriteList()->GetArrayVertexColor()->ModifyEnd();
    orvo::SpriteInfo* records = nullptr;
    renderer->GetSpriteList()->GetArraySpriteInfo()->ModifyBegin(records);
    renderer->GetSpriteList()->GetArraySpriteInfo()->ModifyEnd();
    for (uint32_t i = 0; i < count; ++i) {
        // Red 1.0 packs to FF, green 0.5 to 7F (127.5 cut to 127) and blue to 00. The mask drops
        // the low byte, the alpha, which is not checked here.
        EXPECT_EQ(colors[i].GetValue() & 0xFFFFFF00u, 0xFF7F0000u) << i;
        oxa::Vector2 low, high;
        records[i].GetTexCoord0(low, high);
        // Tile 3 of a 2 by 2 tiling is column 1 (3 % 2) and row 1 (3 / 2). Tiles are 0.5 wide, so
        // the low corner is (0.5, 0.5) and the right edge is 1.0.
        EXPECT_EQ(low.x, 0.5f) << i;
        EXPECT_EQ(low.y, 0.5f) << i;
        EXPECT_EQ(high.x, 1.0f) << i;
        EXPECT_EQ(records[i].GetWidth(), 2.0f) << i;
    }
}

TEST_F(GenericSystemsTest, AGeometrySystemPlacesAModelCloneForEveryParticle)
{
    auto* system = Make<selk_partsyslib::PSGenericGeometry>();
    ASSERT_NE(system, nullptr);
    // Raises the 6 from Make before Initialize, which builds one node per particle of capacity. A
    // rate of 20 over 4 steps of 0.1 gives about 8 particles, so some nodes stay unused and their
    // hiding can be checked.
    system->SetMaxPartCount(10);
    system->SetScale3DParams(Constant<selk::StageScale3D>(oxa::Vector3(2.0f, 2.0f, 2.0f)));
    auto* renderer = dynamic_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    const oxa::RefPtr<nevra::Node> model(nevra::Node::Create());
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    model->SetObject(instance.Get());
    renderer->SetReferenceModel(model.Get());
    RecordingColorSetter setter;
    renderer->SetColorSetter(&setter);
    ASSERT_TRUE(system->Initialize());
    ASSERT_EQ(renderer->GetChildrenCount(), 10u);
    system->Start();
    for (int frame = 0; frame < 4; ++frame)
        system->Update(0.1f);

    const uint32_t count = system->GetCurPartCount();
    ASSERT_GT(count, 0u);
    ASSERT_LT(count, 10u);
    auto* positions = static_cast<selk::IPositionV3*>(system->GetInterface(selk::IPositionV3::ClassInterfaceID));
    ASSERT_NE(positions, nullptr);
    for (uint32_t i = 0; i < 10; ++i) {
        nevra::Node* node = renderer->GetChild(i);
        // Visibility sits on the instance inside the model clone, which is child 0 of the particle
        // node, and not on the particle node itself.
        EXPECT_EQ(node->GetChild(0)->GetObject()->GetGeometricInstance()->GetIsVisible(), i < count) << i;
        if (i >= count)
            continue;
        // The translation is in the last column, at elements 3, 7 and 11. Nodes past the live
        // count are skipped because they have no particle to compare with.
        const oxa::Matrix44& m = *node->GetLocalMatrix();
        EXPECT_EQ(m.m[3], positions->GetData()[i].x) << i;
        EXPECT_EQ(m.m[11], positions->GetData()[i].z) << i;
        // Scaled by 2 whatever the turn: the first column is twice a unit axis.
        EXPECT_NEAR(m.m[0] * m.m[0] + m.m[4] * m.m[4] + m.m[8] * m.m[8], 4.0f, 1e-4f) << i;
    }
    bool coloured = false;
    // One matching call is enough. The setter records every frame's calls, alpha ones included, so
    // the entries are filtered by kind first.
    for (const RecordingColorSetter::Call& call : setter.calls)
        coloured |= call.what == "color" && call.color == 0xFF7F00FFu;
    EXPECT_TRUE(coloured);
}

} // namespace
} // namespace selk_renderer_test
