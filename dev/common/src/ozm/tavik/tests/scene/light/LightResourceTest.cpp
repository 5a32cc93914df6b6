/*
 * Checks light resources on real node trees: how they scale engine light colours by a light set,
 * where the unscaled colours are kept, and how lights are loaded from text descriptions and binary
 * records. Both loading routes take the lights from an export bundle, which WriteBundle has to
 * write beforehand. InitExternalData copies a light's colour into external data on its node, and a
 * connected light set multiplies that base when its intensity changes. Layer placement is followed
 * through the father of the light's root node as the context is activated and deactivated.
 */
#include "LightFixture.h"

#include <ozm_tavik/LightExternalData.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <orvo/ExternalDataContainer.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tavik_light_test {
namespace {

using tavik::LightResource;
using tavik::LightsetResource;
using tavik::Node;

void ExpectColor(const orvo::COLOR_F32_4& parameter, float r, float g, float b, float a)
{
    oxa::Color color;
    parameter.Get(color);
    EXPECT_NEAR(color.r, r, 1e-5f);
    EXPECT_NEAR(color.g, g, 1e-5f);
    EXPECT_NEAR(color.b, b, 1e-5f);
    EXPECT_NEAR(color.a, a, 1e-5f);
}

// Null when the node has no container. The cast relies on the lookup by LightExternalData's own
// class ID, so an entry found under it has to be of that type.
const tavik::LightExternalData* LightDataOf(const nevra::Node* node)
{
    const orvo::ExternalDataContainer* container = node->GetExternalDataContainer();
    return container ? static_cast<const tavik::LightExternalData*>(
                           container->GetExternalDataFromId(tavik::LightExternalData::kClassID))
                     : nullptr;
}

// Data of another kind that a light node may carry.
class OtherData : public orvo::ExternalData {
public:
    static OtherData* Create() { return new OtherData(); }
    // Has to differ from LightExternalData::kClassID, since containers are searched by this
    // number.
    uint32_t GetClassID() const override { return 7; }
};

using LightResourceTest = LightFixture;

TEST_F(LightResourceTest, ScalesEveryLightByItsLightSetAndRestoresIt)
{
    LightResource light;
    light.Set(LightTree().Get());
    // Must come before connecting: the base colours recorded here are what the light set's factors
    // multiply.
    light.InitExternalData();
    nevra::Node* root = light.GetNode();
    nevra::Node* omni = root->GetChild(0);
    nevra::Node* spot = root->GetChild(1);

    LightsetResource set;
    set.SetIntensity({0.5f, 0.5f, 0.5f});
    // Connecting applies the factor at once, without waiting for a signal, and in floating point:
    // 0.8 * 0.5 = 0.4. By way of a packed byte 0.5 would become 127 / 255 = 0.498, beyond the
    // tolerance. Alpha is not scaled, so the spot keeps its 0.5.
    light.ConnectToLightset(&set);
    EXPECT_TRUE(light.IsConnectedToLightset());
    ExpectColor(ColorOf(omni), 0.4f, 0.3f, 0.2f, 1.0f);
    ExpectColor(ColorOf(spot), 0.5f, 0.5f, 0.5f, 0.5f);

    // Through the signal: the packed bytes over 255.
    set.SetIntensity({1.0f, 1.0f, 1.0f});
    // The full colour is back because the factor multiplies the stored base; scaling the current
    // 0.4 by 1 would have left it at 0.4.
    ExpectColor(ColorOf(omni), 0.8f, 0.6f, 0.4f, 1.0f);
    // 0.2 * 255 = 51, and the spot's base is white, so its channels show the factors themselves.
    set.SetIntensity({0.2f, 1.0f, 0.0f});
    ExpectColor(ColorOf(spot), 51.0f / 255.0f, 1.0f, 0.0f, 0.5f);

    // Left alone after leaving the set.
    light.DisconnectFromLightset();
    set.SetIntensity({1.0f, 1.0f, 1.0f});
    ExpectColor(ColorOf(spot), 51.0f / 255.0f, 1.0f, 0.0f, 0.5f);
    light.ConnectToLightset(nullptr);
    EXPECT_FALSE(light.IsConnectedToLightset());
}

TEST_F(LightResourceTest, EveryLightNodeCarriesItsBaseColour)
{
    oxa::RefPtr<nevra::Node> tree = LightTree();
    nevra::Node* spot = tree->GetChild(1);
    // Placed on the spot before InitExternalData, so that the call meets a node that already
    // carries data of another kind.
    oxa::RefPtr<orvo::ExternalDataContainer> shared(orvo::ExternalDataContainer::Create());
    shared->AddExternalData(OtherData::Create());
    spot->SetExternalDataContainer(shared.Get());

    LightResource light;
    light.Set(tree.Get());
    light.InitExternalData();

    ASSERT_NE(LightDataOf(tree->GetChild(0)), nullptr);
    EXPECT_FLOAT_EQ(LightDataOf(tree->GetChild(0))->GetBaseColor().g, 0.6f);
    EXPECT_FLOAT_EQ(LightDataOf(spot)->GetBaseColor().a, 0.5f);
    // A light without an engine light is white; a node without a light gets nothing.
    ASSERT_NE(LightDataOf(tree->GetChild(2)), nullptr);
    EXPECT_FLOAT_EQ(LightDataOf(tree->GetChild(2))->GetBaseColor().r, 1.0f);
    EXPECT_EQ(tree->GetChild(3)->GetExternalDataContainer(), nullptr);
    EXPECT_EQ(tree->GetExternalDataContainer(), nullptr);

    // The spot's other data moved into its new container; the old one, which
    // clones may share, is as it was.
    EXPECT_NE(spot->GetExternalDataContainer(), shared.Get());
    EXPECT_NE(spot->GetExternalDataContainer()->GetExternalDataFromId(7), nullptr);
    EXPECT_EQ(shared->GetExternalDataNb(), 1u);

    // Lights keep their layer index.
    light.SetLayerIndex(1);
    EXPECT_EQ(light.GetLayerIndex(), 4u);
}

TEST_F(LightResourceTest, TextFormHangsTheBundlesLightsOnTheirLayerWhenVisible)
{
    // Both descriptions read this bundle, so it has to exist before LoadContext. They differ in
    // two fields: "world" or "local" picks the layer node, "visible" or "invisible" sets the
    // enabled state.
    WriteBundle("lamps", "hall", LightTree().Get());
    LoadContext({Describe("light", "shown",
                          "version(u32, 1)\nbundle(string, \"lamps\")\nnode(string, \"hall\")\n"
                          "visibility(string, \"visible\")\nspace(string, \"world\")\n"),
                 Describe("light", "hidden",
                          "version(u32, 1)\nbundle(string, \"lamps\")\nnode(string, \"hall\")\n"
                          "visibility(string, \"invisible\")\nspace(string, \"local\")\n")});
    auto* shown = static_cast<LightResource*>(m_Context->FindResourceInHolder("shown"));
    auto* hidden = static_cast<LightResource*>(m_Context->FindResourceInHolder("hidden"));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(shown->GetLayerNodeType(), Node::LAYER_NODE_LIGHT_WORLD);
    EXPECT_TRUE(shown->IsEnabled());
    EXPECT_EQ(hidden->GetLayerNodeType(), Node::LAYER_NODE_LIGHT);
    EXPECT_FALSE(hidden->IsEnabled());
    EXPECT_STREQ(hidden->GetBundleName(), "lamps");
    EXPECT_STREQ(hidden->GetNodeName(), "hall");
    ASSERT_EQ(shown->GetNode()->GetChildrenCount(), 4u);
    // Loading has already recorded the base colours, with no call to InitExternalData from the
    // test.
    ASSERT_NE(LightDataOf(shown->GetNode()->GetChild(0)), nullptr);
    EXPECT_FLOAT_EQ(LightDataOf(shown->GetNode()->GetChild(0))->GetBaseColor().r, 0.8f);

    m_Context->Activate();
    EXPECT_NE(shown->GetNode()->GetFather(), nullptr);
    EXPECT_EQ(hidden->GetNode()->GetFather(), nullptr);
    hidden->Enable(true);
    EXPECT_EQ(hidden->GetNode()->GetFather(), m_Context->GetNode()->GetLayerNode(0, Node::LAYER_NODE_LIGHT));
    // IsEnabled still gives the state from loading: the node hangs on its layer, yet the answer is
    // false. The father tells whether a light is attached.
    EXPECT_FALSE(hidden->IsEnabled());
    hidden->Enable(true); // already hanging: nothing
    EXPECT_EQ(hidden->GetNode()->GetFather(), m_Context->GetNode()->GetLayerNode(0, Node::LAYER_NODE_LIGHT));
    shown->Enable(false);
    EXPECT_EQ(shown->GetNode()->GetFather(), nullptr);
    m_Context->Deactivate();
    EXPECT_EQ(hidden->GetNode()->GetFather(), nullptr);
    // Activation detaches a light that was not loaded visible, again.
    m_Context->Activate();
    EXPECT_EQ(hidden->GetNode()->GetFather(), nullptr);
    m_Context->Deactivate();
}

TEST_F(LightResourceTest, UnusableTextDescriptionsMakeNoLight)
{
    WriteBundle("broken", "hall", nullptr, "not an archive at all");
    WriteBundle("lamps", "hall", LightTree().Get());
    // Completes a description with valid fields, so that a case differs from a loadable one in one
    // respect: a version of 2, absent fields, a bundle given as a number, or a bundle that is
    // corrupt or not there.
    const char* tail = "visibility(string, \"visible\")\nspace(string, \"local\")\n";
    tavik_test::WarningRecorder warnings;
    LoadContext({Describe("light", "v2", std::string("version(u32, 2)\nbundle(string, \"lamps\")\nnode(string, \"hall\")\n") + tail),
                 Describe("light", "short", "version(u32, 1)\nbundle(string, \"lamps\")\nnode(string, \"hall\")\n"),
                 Describe("light", "typed", std::string("version(u32, 1)\nbundle(u32, 4)\nnode(string, \"hall\")\n") + tail),
                 Describe("light", "corrupt", std::string("version(u32, 1)\nbundle(string, \"broken\")\nnode(string, \"hall\")\n") + tail),
                 Describe("light", "missing", std::string("version(u32, 1)\nbundle(string, \"nowhere\")\nnode(string, \"hall\")\n") + tail)});
    for (const char* name : {"v2", "short", "typed", "corrupt"}) {
        EXPECT_EQ(m_Context->FindResourceInHolder(name), nullptr) << name;
        EXPECT_TRUE(warnings.Contains(std::string("\"") + name + "\"")) << name;
    }
    // A bundle that is not there leaves a light without lights.
    auto* missing = static_cast<LightResource*>(m_Context->FindResourceInHolder("missing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetNode()->GetChildrenCount(), 0u);
    EXPECT_TRUE(warnings.Contains("nowhere"));
}

TEST_F(LightResourceTest, BinaryFormLoadsTheBundleOfTheLoadingContext)
{
    WriteBundle("lamps", "hall", LightTree().Get());
    const std::string tail = "node(string, \"hall\")\n";
    LoadContext({Describe("light", "shown",
                          "version(u32, 1)\nbundle(string, \"lamps\")\n" + tail +
                              "visibility(string, \"visible\")\nspace(string, \"world\")\n"),
                 Describe("light", "hidden",
                          "version(u32, 1)\nbundle(string, \"lamps\")\n" + tail +
                              "visibility(string, \"no\")\nspace(string, \"local\")\n")});

    // Writes a resource as one framed record and creates a new one from it by class ID. The
    // loading context must be set while the record is read, as it tells the light where its bundle
    // is, and is cleared afterwards so that later reads do not pick it up. The bytes are returned
    // too, for the truncation check.
    auto roundTrip = [&](tavik_test::Format format, tavik::Resource& written) {
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            written.Serialize(s);
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        tavik::ResourceLoader::SetLoadingContext(m_Context.get());
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(LightResource::ResourceID(), s));
        });
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        EXPECT_TRUE(read && read->IsInstanceOf(LightResource::GetStaticType()));
        return std::make_pair(bytes, std::unique_ptr<LightResource>(static_cast<LightResource*>(read.release())));
    };

    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        for (const char* name : {"shown", "hidden"}) {
            auto* written = static_cast<LightResource*>(m_Context->FindResourceInHolder(name));
            ASSERT_NE(written, nullptr);
            auto [bytes, light] = roundTrip(format, *written);
            ASSERT_NE(light, nullptr);
            EXPECT_STREQ(light->GetName(), name);
            EXPECT_STREQ(light->GetBundleName(), "lamps");
            EXPECT_STREQ(light->GetNodeName(), "hall");
            EXPECT_EQ(light->IsEnabled(), written->IsEnabled());
            EXPECT_EQ(light->GetLayerNodeType(), written->GetLayerNodeType());
            ASSERT_EQ(light->GetNode()->GetChildrenCount(), 4u);
            EXPECT_NE(LightDataOf(light->GetNode()->GetChild(1)), nullptr);

            if (format != tavik_test::Format::Xml) {
                tavik::ResourceLoader::SetLoadingContext(m_Context.get());
                // Two bytes short, a record must end in an exception and not in a half-read light;
                // XML is left out of this check. EXPECT_THROW catches the exception, so the
                // loading context is still cleared below. The delete frees the resource should
                // Create return one after all.
                EXPECT_THROW(tavik_test::Read(format, bytes.substr(0, bytes.size() - 2),
                                              [&](oxa::Serializer& s) {
                                                  delete tavik::ResourceLoader::Create(LightResource::ResourceID(), s);
                                              }),
                             oxa::Exception);
                tavik::ResourceLoader::SetLoadingContext(nullptr);
            }
        }
    }

    // A corrupt bundle entry leaves the record's light without lights.
    WriteBundle("lamps", "hall", nullptr, "not an archive at all");
    tavik_test::WarningRecorder warnings;
    auto [bytes, light] = roundTrip(tavik_test::Format::Native, *m_Context->FindResourceInHolder("shown"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetNode()->GetChildrenCount(), 0u);
    EXPECT_TRUE(warnings.Contains("\"shown\""));
}

TEST(LightRegistrationTest, KnownByClassIdentifierAndTypeName)
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    // Both lookups must lead to these functions: "light" is the word the descriptions above put in
    // resource(light, ...), and 17 is the number the binary factory is found under.
    EXPECT_EQ(loader.FindBinaryFactory(17), &LightResource::SerializeResource);
    EXPECT_EQ(loader.FindTextFactory("light"), &LightResource::FromEntry);
}

} // namespace
} // namespace tavik_light_test
