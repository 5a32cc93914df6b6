/*
 * Checks that a multi-geometry fills itself with numbered copies of a model geometry when its
 * context loads. The fixture builds a bundle with one node and one effect; LoadContext writes a
 * model entry and a binary multi-geometry file beside it, then loads both. Tests compare the
 * copies with the model through TaskOf and Alpha, to see what is shared and what is not. One test
 * goes through the start-up contexts instead, to bring in the quality database.
 */
#include "../geometry/GeometryFixture.h"

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>

#include <orvo_shaderlib/Module.h>

#include <nevra/GeometricInstanceLOD.h>

#include <base/BinaryWriter.h>
#include <base/FileManager.h>

namespace tavik_geometry_test {
namespace {

using tavik::GeometryResource;
using tavik::MultiGeometry;

// A binary multi-geometry file: header, class 64, then its record.
std::string MultiGeometryFile(const std::string& name, uint32_t count, const std::string& model, bool cloneEffects)
{
    // Begin and End nest: the outer pair encloses the whole record, the inner one the count, the
    // model name and the effect flag. Fields are read back in the order written, so a change here
    // must follow the class's own layout.
    return tavik::HostOrderBytes([&](oxa::BinaryWriter& s) {
        s.WriteUniqueHeader();
        uint32_t classId = MultiGeometry::ResourceID();
        s.Serialize(classId);
        s.Begin();
        tavik::WriteResourceFields(s, name.c_str());
        s.Begin();
        s.Serialize(count);
        tavik::WriteScrambledBlock(s, model.c_str());
        s.Serialize(cloneEffects);
        s.End();
        s.End();
    });
}

class MultiGeometryTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        orvo_shader::Init();
        // The bundle's effect is made again by its class, and so are the
        // copies' own effects.
        ozm_shaderlib::EffectMultiTexture_1Texture::Register(false);
        m_Glass = static_cast<ozm_shaderlib::EffectMultiTexture_1Texture*>(
            ozm_shaderlib::EffectMultiTexture_1Texture::Create());
        m_Glass->SetInstanceName("glass");
        m_Task = Task(m_Glass.Get());
        // The names have to agree with the model entry in LoadContext, which asks for node "house"
        // of bundle "town".
        Bundle(m_Folder, Node("house", {m_Task.Get()}), "ctx/graphic/town", "town", "house");
        tavik::ResourceManager::GetSingletonInstance();
    }
    void TearDown() override
    {
        // Null when a test never called LoadContext, as with the quality and description tests.
        if (m_Context)
            tavik::LoaderManager::GetSingletonInstance()->UnloadContext(m_Context);
        tavik::ResourceManager::DestroySingletonInstance();
        // The test's own references go after the contexts have been dropped, but before the effect
        // class is unregistered and the shader module closes.
        m_Task.Reset();
        m_Glass.Reset();
        ozm_shaderlib::EffectMultiTexture_1Texture::Unregister();
        orvo_shader::Shutdown();
        GeometryFixture::TearDown();
    }

    // Loads the context "ctx/": the model geometry from the bundle, then
    // the multi-geometry file.
    void LoadContext(uint32_t count, bool cloneEffects, const char* model = "model")
    {
        // Overwrites the member without unloading, so a test that loads twice must unload the
        // first context itself.
        m_Context = new tavik::Context(m_Folder.Virtual("ctx/").c_str());
        // The model is looked up by its full name, so the file stores context.model with the name
        // built from this context's identifier.
        const std::string context = tavik::Context::BuildName(m_Context->Identifier()).c_str();
        // The model is listed ahead of the multi-geometry that copies it.
        m_Folder.WriteText("ctx/" + std::string(tavik::LoaderManager::kListFileName), "model.dsc\nmulti.bin\n");
        m_Folder.WriteText("ctx/model.dsc", "resource(geometry, model, town, house, visible, x, true)\n");
        m_Folder.WriteText("ctx/multi.bin", MultiGeometryFile("copies", count, context + "." + model, cloneEffects));
        tavik::LoaderManager::GetSingletonInstance()->LoadContext(m_Context);
    }
    MultiGeometry* Copies() const { return static_cast<MultiGeometry*>(m_Context->FindResourceInHolder("copies")); }
    GeometryResource* Model() const { return static_cast<GeometryResource*>(m_Context->FindResourceInHolder("model")); }
    static orvo::RenderTask* TaskOf(tavik::Resource* geometry)
    {
        // Follows the first detail level to its first render task. That is enough here, as the
        // fixture's node has a single task; every link on the way must exist.
        return static_cast<GeometryResource*>(geometry)->GetNode()->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0);
    }
    static float Alpha(tavik::Resource* geometry) { return static_cast<GeometryResource*>(geometry)->GetBlendAlpha(); }

    oxa::test::TempFolder m_Folder{"multi_geometry"};
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> m_Glass;
    oxa::RefPtr<orvo::RenderTask> m_Task;
    tavik::Context* m_Context = nullptr;
};

TEST_F(MultiGeometryTest, CopiesAreChildrenNamedByIndexWithEffectsOfTheirOwn)
{
    LoadContext(3, true);
    MultiGeometry* copies = Copies();
    ASSERT_NE(copies, nullptr);
    ASSERT_NE(Model(), nullptr);
    ASSERT_EQ(copies->GetNbrOfClones(), 3u);
    EXPECT_STREQ(copies->GetModelName(), (std::string(m_Context->GetName()) + ".model").c_str());
    // With a count of 3 the children are named "0", "1" and "2", and the index and the name must
    // lead to the same object.
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        tavik::Resource* clone = copies->GetClone(i);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(copies->FindResourceInHolder(std::to_string(i).c_str()), clone);
        ASSERT_TRUE(clone->IsInstanceOf(GeometryResource::GetStaticType()));
        auto* geometry = static_cast<GeometryResource*>(clone);
        ASSERT_NE(geometry->GetNode(), nullptr);
        EXPECT_NE(geometry->GetNode(), Model()->GetNode());
        // Its own task, its own effect, published under the effect's name.
        EXPECT_NE(TaskOf(clone), TaskOf(Model()));
        EXPECT_NE(TaskOf(clone)->GetEffect(), TaskOf(Model())->GetEffect());
        // The bundle has one effect, so each copy lists exactly one, and it must be the one its
        // own task draws with.
        ASSERT_EQ(geometry->GetPixelEffectList().size(), 1u);
        EXPECT_EQ(geometry->GetPixelEffectList().front()->GetEffect(), TaskOf(clone)->GetEffect());
        // Hung and picked like the model.
        EXPECT_EQ(geometry->GetLayerNodeType(), Model()->GetLayerNodeType());
        EXPECT_EQ(geometry->GetLayerIndex(), Model()->GetLayerIndex());
        EXPECT_EQ(geometry->AreCollisionEventsEnabled(), Model()->AreCollisionEventsEnabled());
    }
    EXPECT_EQ(copies->GetClone(2), copies->FindResourceInHolder("2"));
    // Indices end at count - 1: 2 is the last copy, and 3 gives null.
    EXPECT_EQ(copies->GetClone(3), nullptr);

    // Blend alpha shows whether effects are separate: 0.25 set on copy 0 must leave copy 1 and the
    // model at 1.
    static_cast<GeometryResource*>(copies->GetClone(0))->SetBlendAlpha(0.25f);
    EXPECT_FLOAT_EQ(Alpha(copies->GetClone(0)), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(copies->GetClone(1)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Model()), 1.0f);
}

TEST_F(MultiGeometryTest, WithoutClonedEffectsTheCopiesShareTheModelsEffects)
{
    LoadContext(2, false);
    MultiGeometry* copies = Copies();
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->GetNbrOfClones(), 2u);
    // Render tasks are separate even when the effect is not, so the flag governs effects alone.
    EXPECT_NE(TaskOf(copies->GetClone(0)), TaskOf(Model()));
    EXPECT_EQ(TaskOf(copies->GetClone(0))->GetEffect(), TaskOf(Model())->GetEffect());
    static_cast<GeometryResource*>(copies->GetClone(0))->SetBlendAlpha(0.5f);
    // Set on copy 0 but read from copy 1: the value 0.5 arrives through the shared effect.
    EXPECT_FLOAT_EQ(Alpha(copies->GetClone(1)), 0.5f);
}

TEST_F(MultiGeometryTest, AMissingModelOrAnImplausibleCountMakesNoCopies)
{
    tavik_test::WarningRecorder warnings;
    // The file names context.nothing, which no resource has; the multi-geometry itself must still
    // load.
    LoadContext(2, true, "nothing");
    ASSERT_NE(Copies(), nullptr);
    EXPECT_EQ(Copies()->GetNbrOfClones(), 0u);
    EXPECT_TRUE(warnings.Contains("no model geometry"));
    // Needed before the second LoadContext, which replaces m_Context and would lose the first one.
    tavik::LoaderManager::GetSingletonInstance()->UnloadContext(m_Context);

    // One past the limit is the smallest count refused. The model exists this time, so the count
    // alone can be the reason for zero copies.
    LoadContext(MultiGeometry::kMaxClones + 1, false);
    ASSERT_NE(Copies(), nullptr);
    EXPECT_EQ(Copies()->GetNbrOfClones(), 0u);
    EXPECT_TRUE(warnings.Contains("copies asked"));
}

TEST_F(MultiGeometryTest, AQualityValueOtherThanZeroMakesNoCopies)
{
    // The start-up contexts over a data folder: the global one holds the
    // quality database, the shared one the model and two multi-geometries.
    tavik_test::WarningRecorder warnings;
    // Only this test needs it, so it is paired with DeInit at the end of the body and not in the
    // fixture.
    tavik::Node::Init();
    oxa::FileManager& files = oxa::FileManager::Instance();
    // Frees the mount point first, so that the data folder of this test is the one found there.
    files.Unmount("/gamedata/");
    ASSERT_EQ(files.Mount("/gamedata/", m_Folder.Virtual("data/").c_str()), oxa::FileManager::MountOk);
    // The start-up loading creates the shared context, so its name has to be worked out beforehand
    // for the files that refer to its model.
    const std::string shared = tavik::Context::BuildName(tavik::ContextIdentifier(255, 255, 255)).c_str();
    const std::string list = tavik::LoaderManager::kListFileName;
    m_Folder.WriteText("data/common/" + list, "quality.dsc\n");
    m_Folder.WriteText("data/common/quality.dsc", "resource(quality_database, quality, \"levels.dsc\")\n");
    // Gives "copies" the value 1. As the three numbers are equal, the result doesn't depend on
    // which of them is picked. "more" has no entry and serves as the control.
    m_Folder.WriteText("data/common/levels.dsc", "entry(\"copies\", 1, 1, 1)\n");
    m_Folder.WriteText("data/shared/" + list, "model.dsc\ncopies.bin\nmore.bin\n");
    m_Folder.WriteText("data/shared/model.dsc", "resource(geometry, model, town, house, visible, x, true)\n");
    m_Folder.WriteText("data/shared/copies.bin", MultiGeometryFile("copies", 3, shared + ".model", true));
    m_Folder.WriteText("data/shared/more.bin", MultiGeometryFile("more", 2, shared + ".model", true));
    Bundle(m_Folder, m_Nodes[0].Get(), "data/shared/graphic/town", "town", "house");
    // Set before the start-up contexts load, because the copies are made or left out during
    // loading.
    tavik::Engine::GetSingletonInstance()->SetQualityValue(0);

    tavik::ResourceManager* manager = tavik::ResourceManager::GetSingletonInstance();
    manager->LoadStartUpContexts();
    ASSERT_NE(manager->GetSharedContext(), nullptr);
    auto* copies = static_cast<MultiGeometry*>(manager->GetSharedContext()->FindResourceInHolder("copies"));
    auto* more = static_cast<MultiGeometry*>(manager->GetSharedContext()->FindResourceInHolder("more"));
    ASSERT_NE(copies, nullptr);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(copies->GetQualityValue(), 1u);
    // The file asks for 3 copies of a model that exists, so the value 1 is what suppresses them.
    EXPECT_EQ(copies->GetNbrOfClones(), 0u);
    EXPECT_EQ(copies->FindResourceInHolder("0"), nullptr);
    // Same model and flag, but no quality entry: both copies asked for are made.
    EXPECT_EQ(more->GetNbrOfClones(), 2u);

    // Ends the contexts while their folders are still mounted and the node class is initialised;
    // TearDown calls it once more.
    tavik::ResourceManager::DestroySingletonInstance();
    // The test itself mounted only the first of these; the other two are removed as well, so no
    // path into the temporary folder remains for later tests.
    for (const char* mount : {"/gamedata/", "/common/", "/shared/"})
        files.Unmount(mount);
    tavik::Node::DeInit();
}

TEST_F(MultiGeometryTest, ADescriptionEntryMakesAnEmptyMultiGeometry)
{
    tavik_test::Description description("m(multi_geometry, copies, 3, model)\n");
    // With 0 as class id the entry's own text decides the type, here multi_geometry.
    std::unique_ptr<tavik::Resource> loaded(tavik::ResourceLoader::Create(0, description.Entry()));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsInstanceOf(MultiGeometry::GetStaticType()));
    // The count 3 in the entry is not acted on: copies come from the binary form.
    EXPECT_EQ(static_cast<MultiGeometry*>(loaded.get())->GetNbrOfClones(), 0u);
    EXPECT_STREQ(static_cast<MultiGeometry*>(loaded.get())->GetModelName(), "");
}

} // namespace
} // namespace tavik_geometry_test
