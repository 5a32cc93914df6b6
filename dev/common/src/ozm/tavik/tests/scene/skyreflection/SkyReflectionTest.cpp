/*
 * Checks how a reflected sky finds its source, clones it and is read back from its stored forms.
 * The fixture brings up the node modules and an empty global context, where AddSky can place a
 * source node. The activation tests name a source as context.resource, call Activate and inspect
 * the clone. The test of the stored forms needs no source in the context, as it only compares the
 * name and layer that were read.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/SkyReflectionResource.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <orvo/Module.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using tavik::SkyReflectionResource;
using tavik_test::Format;

class SkyReflectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        orvo::Init();
        nevra::Init();
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        // The start-up contexts have no folders here: the global context
        // stays empty, a place for the sources the tests make.
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        m_Context = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(m_Context, nullptr);
        m_ContextName = m_Context->GetName();
    }
    void TearDown() override
    {
        // The manager goes first, while the modules that its resources' nodes depend on are still
        // up; those then close in the reverse order of SetUp.
        tavik::ResourceManager::DestroySingletonInstance();
        nevra::Shutdown();
        // Loops down to zero, so that an Init made during the test is undone along with the one in
        // SetUp.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
    }

    // A scene resource "sky" of the context with one child node.
    tavik::NevraNodeResource* AddSky(const oxa::Matrix44& matrix)
    {
        auto* sky = new tavik::NevraNodeResource();
        sky->SetName("sky");
        oxa::RefPtr<nevra::Node> child(nevra::Node::Create());
        sky->GetNode()->AddChild(child.Get());
        sky->SetLocalMatrix(matrix);
        // The resource is handed over as a raw pointer; callers only borrow the returned one and
        // must not delete it.
        m_Context->AddResource(sky);
        return sky;
    }

    tavik_test::WarningRecorder m_Warnings;
    oxa::test::TempFolder m_Folder{"sky-reflection"};
    tavik::Context* m_Context = nullptr;
    std::string m_ContextName;
};

TEST_F(SkyReflectionTest, ActivationReflectsACloneOfTheSource)
{
    tavik::NevraNodeResource* sky = AddSky(oxa::Matrix44::Identity);
    SkyReflectionResource reflection;
    reflection.SetSourceName((m_ContextName + ".sky").c_str());
    reflection.Activate();
    EXPECT_EQ(reflection.GetSource(), sky);
    ASSERT_NE(reflection.GetClone(), nullptr);
    EXPECT_NE(reflection.GetClone(), sky->GetNode());
    EXPECT_EQ(reflection.GetClone()->GetFather(), reflection.GetNode());
    EXPECT_EQ(reflection.GetClone()->GetChildrenCount(), 1u);
    oxa::Matrix44 mirrored = oxa::Matrix44::Identity;
    // The expected matrix flips the third axis alone: a point (1, 2, 3) is reflected to (1, 2,
    // -3).
    mirrored(2, 2) = -1.0f;
    EXPECT_EQ(reflection.GetLocalMatrix(), mirrored);
    // Never clickable.
    EXPECT_FALSE(reflection.AreCollisionEventsEnabled());

    // Activating again replaces the clone rather than adding one.
    reflection.Deactivate();
    reflection.Activate();
    EXPECT_EQ(reflection.GetNode()->GetChildrenCount(), 1u);
    reflection.Deactivate();
}

TEST_F(SkyReflectionTest, ASourceThatResolvesToNothingClonesNothing)
{
    SkyReflectionResource reflection;
    reflection.SetSourceName("nowhere.sky");
    reflection.Activate();
    // A failed lookup must leave the node childless yet still activated, so Deactivate below is
    // called as usual.
    EXPECT_EQ(reflection.GetClone(), nullptr);
    EXPECT_EQ(reflection.GetNode()->GetChildrenCount(), 0u);
    EXPECT_FALSE(reflection.AreCollisionEventsEnabled());
    EXPECT_TRUE(m_Warnings.Contains("nowhere.sky"));
    reflection.Deactivate();
}

TEST_F(SkyReflectionTest, TextAndBinaryFormsNameTheSource)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            // The resource fields come before the source name, and reading depends on that order.
            s.Begin();
            tavik::WriteResourceFields(s, "reflection");
            tavik::WriteScrambledBlock(s, "ctx.sky");
            s.End();
        });
        std::unique_ptr<SkyReflectionResource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            // The record holds no class id, so 33 has to select the class; the unchecked cast
            // relies on it.
            read.reset(static_cast<SkyReflectionResource*>(tavik::ResourceLoader::Create(33, s)));
        });
        ASSERT_TRUE(read);
        EXPECT_STREQ(read->GetName(), "reflection");
        EXPECT_EQ(read->GetSourceName(), "ctx.sky");
        EXPECT_EQ(read->GetLayerNodeType(), tavik::Node::LAYER_NODE_RESERVED_4);
        EXPECT_EQ(read->GetLayerIndex(), 5u);
    }

    // In the text form the source sits in a file of its own, and the resource entry only gives
    // that file's virtual path.
    m_Folder.WriteText("reflection.dsc", "source(string, ctx.sky)\n");
    tavik_test::Description entry("resource(sky_reflection, r, \"" + m_Folder.Virtual("reflection.dsc") + "\")\n");
    SkyReflectionResource text;
    ASSERT_TRUE(text.Load(entry.Entry(), nullptr));
    EXPECT_EQ(text.GetSourceName(), "ctx.sky");
    EXPECT_EQ(text.GetLayerIndex(), 5u);
    tavik_test::Description none("resource(sky_reflection, r, \"" + m_Folder.Virtual("missing.dsc") + "\")\n");
    // An entry that points to an absent file makes Load report failure.
    EXPECT_FALSE(text.Load(none.Entry(), nullptr));
}

} // namespace
