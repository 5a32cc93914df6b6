/*
 * Checks searches over the scene tree by instance name and class name, and functors applied to the
 * render tasks of an instance. FoundList turns each reported match into a string, so a search is
 * compared as one ordered list. The fixture gives the name "shared" to a node, a geometric
 * instance and a light, and the expected lists depend on that and on the order in which the nodes
 * were added. TexturedEffect serves the search that goes on from render tasks into the textures of
 * their effects.
 */
#include "../SceneRenderFixture.h"

#include <TestParameterized.h>

#include <nevra/Functors.h>
#include <nevra/Light.h>
#include <nevra/NodeVisitorFindInstance.h>

#include <orvo/Effect.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <string>
#include <vector>

namespace {

using nevra_test::SceneRenderFixture;

// Notes each match as "node name/class name".
class FoundList : public nevra::NodeVisitorFindInstance {
public:
    using NodeVisitorFindInstance::NodeVisitorFindInstance;
    void OnResourceFound(nevra::Node* node, orvo::Resource* resource) override
    {
        m_found.push_back(node->GetName() + "/" + resource->GetClassName());
    }
    std::vector<std::string> m_found;
};

using Found = std::vector<std::string>;

// An effect that only references a texture: the search looks through it.
class TexturedEffect : public orvo_test::TestParameterized<TexturedEffect, orvo::Effect> {
public:
    static constexpr uint32_t kClassID = 0x7E5700E7u;

    // The parameter list is static, one for the class. It gets its entry here and is emptied at
    // the end of the test that creates the effect.
    TexturedEffect()
    {
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }

    Result DefineEffect(orvo::RenderTask*, uint32_t) override { return RESULT_USE_DEFAULT; }
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override { return nullptr; }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

    orvo::TEXREF m_texture;

protected:
    void DefineParameters() override
    {
        m_texture.DefineParameter(this, "texture", 1, orvo::Parameter::PERSISTENCE_PERSISTENT);
    }
};

class FindInstanceTest : public SceneRenderFixture {
protected:
    // The base SetUp must run first, as it provides m_root and m_cameraNode. SetName only labels a
    // node in the results, while SetInstanceName sets what a search compares.
    void SetUp() override
    {
        SceneRenderFixture::SetUp();
        m_root->SetName("root");
        m_cameraNode->SetName("eye");
        m_cameraNode->SetInstanceName("shared");
        nevra::GeometricInstance* instance = AddInstance(0);
        instance->GetNode()->SetName("box");
        instance->SetInstanceName("shared");
        nevra::Node* lamp = nevra::Node::Create();
        lamp->SetName("lamp");
        nevra::Light* light = nevra::Light::Create(nullptr);
        light->SetInstanceName("shared");
        lamp->SetObject(light);
        m_root->AddChild(lamp);
    }
};

// A null name leaves that criterion out; with both null, nothing is found.
struct Case {
    const char* instanceName;
    const char* className;
    Found expected;
};

TEST_F(FindInstanceTest, MatchesByInstanceNameClassNameOrBoth)
{
    // With both criteria set, a match has to meet both: of the three "shared" resources only the
    // light remains. Names are compared with regard to case, so "Shared" finds none.
    const Case cases[] = {
        {"shared", nullptr, {"eye/nevra::Node", "box/nevra::GeometricInstance", "lamp/nevra::Light"}},
        {nullptr, "nevra::Node", {"root/nevra::Node", "eye/nevra::Node", "box/nevra::Node", "lamp/nevra::Node"}},
        {"shared", "nevra::Light", {"lamp/nevra::Light"}},
        {"Shared", nullptr, {}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        FoundList find(c.instanceName, c.className);
        m_root->Accept(&find);
        EXPECT_EQ(find.m_found, c.expected) << (c.instanceName ? c.instanceName : "-") << " "
                                            << (c.className ? c.className : "-");
    }
    // Matches are kept from walk to walk, so two walks list the one camera twice. The loop above
    // needs a new visitor for each case for the same reason.
    FoundList again;
    again.SetInstanceToFind(nullptr, "nevra::CameraOrthogonal");
    m_root->Accept(&again);
    m_root->Accept(&again);
    EXPECT_EQ(again.m_found, (Found{"eye/nevra::CameraOrthogonal", "eye/nevra::CameraOrthogonal"}));
}

TEST_F(FindInstanceTest, TheSearchReachesTheTexturesOfTheEffects)
{
    const oxa::RefPtr<TexturedEffect> effect(static_cast<TexturedEffect*>(TexturedEffect::Create()));
    const oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    ASSERT_TRUE(texture);
    texture->SetInstanceName("shared");
    effect->m_texture.Set(texture.Get());
    nevra::GeometricInstance* instance = AddInstance(2);
    instance->GetNode()->SetName("lit");
    instance->GetLOD(0)->GetRenderTask(0)->SetEffect(effect.Get());

    const Case cases[] = {
        {nullptr, "orvo::Texture", {"lit/orvo::Texture"}},
        {"shared", nullptr, {"eye/nevra::Node", "box/nevra::GeometricInstance", "lamp/nevra::Light",
                             "lit/orvo::Texture"}},
        {"shared", "nevra::Light", {"lamp/nevra::Light"}}, // textures are not looked at
    };
    for (const Case& c : cases) {
        FoundList find(c.instanceName, c.className);
        m_root->Accept(&find);
        EXPECT_EQ(find.m_found, c.expected) << (c.instanceName ? c.instanceName : "-") << " "
                                            << (c.className ? c.className : "-");
    }
    // The static list outlives the effect; without this, its entry would still be there for the
    // next TexturedEffect.
    TexturedEffect::ms_parameterList.ClearParameterList();
}

TEST_F(FindInstanceTest, FunctorsReachEveryTaskOfEveryLevelInOrder)
{
    nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
    oxa::RefPtr<nevra::GeometricInstance> keep(instance);
    std::vector<orvo::RenderTask*> expected;
    for (int level = 0; level < 2; ++level) {
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        for (int i = 0; i < 3; ++i) {
            // The tags run from 0 to 5 across both levels. expected keeps raw pointers, valid
            // while the instance held by keep owns the levels and their tasks.
            orvo::RenderTask* task = MakeTask(static_cast<float>(level * 3 + i), 0);
            lod->AddRenderTask(task);
            expected.push_back(task);
        }
        instance->AddLOD(lod);
    }
    std::vector<orvo::RenderTask*> seen;
    auto note = [&seen](orvo::RenderTask* task) { seen.push_back(task); };
    instance->ForEachRenderTask(note);
    EXPECT_EQ(seen, expected);

    const oxa::RefPtr<orvo_test::SecondMethod> second = orvo_test::SecondMethod::Make();
    nevra::Functors::RenderTask::SetRenderMethod set(second.Get());
    instance->ForEachRenderTask(set);
    for (orvo::RenderTask* task : expected)
        EXPECT_EQ(task->GetRenderMethod(), second.Get());
    // Built without an argument, the functor carries a null method, and applying it takes the
    // method off the tasks.
    nevra::Functors::RenderTask::SetRenderMethod clear;
    instance->ForEachRenderTask(clear);
    EXPECT_EQ(expected.back()->GetRenderMethod(), nullptr);

    oxa::RefPtr<nevra::GeometricInstance> empty(nevra::GeometricInstance::Create());
    // note still writes to seen, so the six earlier entries have to go before the empty instance
    // is tried.
    seen.clear();
    empty->ForEachRenderTask(note);
    EXPECT_TRUE(seen.empty());
}

} // namespace
