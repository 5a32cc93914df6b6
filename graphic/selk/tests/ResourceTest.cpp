/*
 * Follows a parameterized class through registration, creation by identifier and removal, then
 * checks how resources own names, table entries and references, and how a default node stores its
 * matrix. Gadget supplies the callbacks that the registry stores, and its single static parameter
 * list is filled on registration and emptied on removal. The factory tests need the registry
 * fixture, while the resource and node tests run without it.
 */
#include "RegistryFixture.h"

#include <selk/Node.h>
#include <selk/ParameterList.h>
#include <selk/Resource.h>
#include <selk/ResourceParameterizedFactory.h>

#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/ResourceManager.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace selk_test {
namespace {

using selk::ResourceParameterizedFactory;

// A creatable class following the engine's pattern; OnCreate stores values
// that the parameter defaults then override.
class Gadget : public selk::ResourceParameterized {
public:
    static constexpr uint32_t kClassID = 0x45700630;

    float m_Speed = 0.0f;
    uint32_t m_Count = 0;
    bool m_Created = false;

    // Stores each field's offset with its default, which is how SetParametersDefault can write
    // into an object without knowing its class. Fields without an entry here, such as m_Created,
    // are left alone.
    static selk::ParameterList* DefineParameters()
    {
        selk::ParameterValidator_F32 speed;
        speed.m_Default = 3.5f;
        ms_parameterList.AddParameter(100, selk::ParameterList::F32, SELK_MEMBER_OFFSET(Gadget, m_Speed), "m_Speed", "Speed",
                                      speed);
        selk::ParameterValidator_U32 count;
        count.m_Default = 12;
        ms_parameterList.AddParameter(101, selk::ParameterList::U32, SELK_MEMBER_OFFSET(Gadget, m_Count), "m_Count", "Count",
                                      count);
        return &ms_parameterList;
    }
    // The order matters: OnCreate sets the speed to -1, then the defaults overwrite it with 3.5
    // and raise the count from 0 to 12. Writing the defaults first would leave -1 in the finished
    // object.
    static selk::ResourceParameterized* Create()
    {
        Gadget* gadget = new Gadget();
        gadget->OnCreate();
        ms_parameterList.SetParametersDefault(gadget);
        return gadget;
    }
    static const char* GetEditionClassName() { return "Gadget"; }
    static void Register()
    {
        ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, selk::ResourceTypeForce,
                                               &DefineParameters);
    }
    static void Unregister() { ResourceParameterizedFactory::Unregister(kClassID); }
    static selk::ParameterList& List() { return ms_parameterList; }

    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    // Valid only for objects made with new, as Create does. The pointer must not be used
    // afterwards.
    void Destroy() override { delete this; }

protected:
    void OnCreate() override
    {
        m_Created = true;
        // Differs from both the initializer 0 and the default 3.5, so the final value tells which
        // write came last.
        m_Speed = -1.0f;
    }

private:
    static selk::ParameterList ms_parameterList;
};
// One list serves every Gadget and outlives each test, so a registration left in place would carry
// its parameters into the next test.
selk::ParameterList Gadget::ms_parameterList;

// A second creation function under the same identifier.
int g_otherCreations = 0;
// Returns null by design: the counter, not the result, shows that the registry chose this
// function.
selk::ResourceParameterized* CreateOther()
{
    ++g_otherCreations;
    return nullptr;
}

using ResourceFactoryTest = RegistryFixture;

TEST_F(ResourceFactoryTest, CreateWritesTheDefaultsAfterOnCreate)
{
    Gadget::Register();
    EXPECT_TRUE(Gadget::List().IsInitialized());
    EXPECT_EQ(ResourceParameterizedFactory::GetParameterList(Gadget::kClassID), &Gadget::List());
    EXPECT_EQ(ResourceParameterizedFactory::GetResourceType(Gadget::kClassID), selk::ResourceTypeForce);

    // The downcast holds because the only function registered under this identifier is Gadget's
    // Create.
    auto* gadget = static_cast<Gadget*>(ResourceParameterizedFactory::Create(Gadget::kClassID));
    ASSERT_NE(gadget, nullptr);
    EXPECT_TRUE(gadget->m_Created);
    EXPECT_EQ(gadget->m_Speed, 3.5f);
    EXPECT_EQ(gadget->m_Count, 12u);
    gadget->Destroy();

    Gadget::Unregister();
    EXPECT_FALSE(ResourceParameterizedFactory::IsRegistered(Gadget::kClassID));
    // Removing the class also empties its static list and clears the initialized state, which lets
    // a later registration define the parameters again.
    EXPECT_EQ(Gadget::List().GetParamNb(), 0u);
    EXPECT_FALSE(Gadget::List().IsInitialized());
    EXPECT_EQ(ResourceParameterizedFactory::GetParameterList(Gadget::kClassID), nullptr);
}

TEST_F(ResourceFactoryTest, TheFirstOfTwoRegistrationsWinsAndUnregisteringRemovesItOnly)
{
    // The counter is a global that SetUp does not touch, so it is reset here for repeated runs in
    // one process.
    g_otherCreations = 0;
    Gadget::Register();
    // The second entry passes null for the parameter definition, so registering must work without
    // one.
    ResourceParameterizedFactory::Register(Gadget::kClassID, "Other", &CreateOther, selk::ResourceTypeParticleSystem,
                                           nullptr);
    EXPECT_EQ(ResourceParameterizedFactory::GetNumberOfResourceInfos(), 2u);
    selk::ResourceParameterized* made = ResourceParameterizedFactory::Create(Gadget::kClassID);
    ASSERT_NE(made, nullptr);
    made->Destroy();
    EXPECT_EQ(g_otherCreations, 0);

    ResourceParameterizedFactory::Info info{};
    // Entries are indexed in registration order: 0 is Gadget and 1 is "Other", although both carry
    // the same identifier.
    ResourceParameterizedFactory::GetResourceInfo(1, info);
    EXPECT_EQ(info.m_ClassID, Gadget::kClassID);
    EXPECT_STREQ(info.m_EditionName, "Other");
    EXPECT_EQ(info.m_ResourceType, selk::ResourceTypeParticleSystem);

    Gadget::Unregister();
    EXPECT_EQ(ResourceParameterizedFactory::GetNumberOfResourceInfos(), 1u);
    // Null alone could mean an unknown class. The counter rising to 1 shows that the second entry
    // was found and its creator called.
    EXPECT_EQ(ResourceParameterizedFactory::Create(Gadget::kClassID), nullptr);
    EXPECT_EQ(g_otherCreations, 1);
    EXPECT_EQ(ResourceParameterizedFactory::GetResourceType(Gadget::kClassID), selk::ResourceTypeParticleSystem);
    // Removal goes by identifier, not by name or creator, so the same call now takes out "Other"
    // and the count falls from 1 to 0.
    Gadget::Unregister();
    EXPECT_EQ(ResourceParameterizedFactory::GetNumberOfResourceInfos(), 0u);
}

TEST_F(ResourceFactoryTest, UnknownClassesAnswerNothing)
{
    EXPECT_EQ(ResourceParameterizedFactory::Create(0x1234), nullptr);
    // An unregistered class has resource type 0, so a caller can't tell it from a class registered
    // with type 0 without IsRegistered.
    EXPECT_EQ(ResourceParameterizedFactory::GetResourceType(0x1234), 0u);
    EXPECT_EQ(ResourceParameterizedFactory::GetParameterList(0x1234), nullptr);
    EXPECT_FALSE(ResourceParameterizedFactory::IsRegistered(0x1234));
    ResourceParameterizedFactory::Unregister(0x1234);
    EXPECT_EQ(ResourceParameterizedFactory::GetNumberOfResourceInfos(), 0u);
}

// A copy would share the name's storage and free it twice.
static_assert(!std::is_copy_constructible_v<selk::Resource> && !std::is_copy_assignable_v<selk::Resource>);
static_assert(!std::is_copy_constructible_v<selk::DefaultNode>);

TEST(ResourceTest, InstanceNamesAreCopiesOwnedByTheResource)
{
    selk::DefaultNode node;
    EXPECT_EQ(node.GetInstanceName(), nullptr);
    char name[] = "torch";
    node.SetInstanceName(name);
    const char* first = node.GetInstanceNameConst();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, name);
    // The caller's buffer now reads "porch". A resource that had kept the pointer would change
    // with it.
    name[0] = 'p';
    EXPECT_STREQ(node.GetInstanceName(), "torch");
    node.SetInstanceName("torch");
    EXPECT_STREQ(node.GetInstanceName(), "torch");
    node.SetInstanceName(nullptr);
    EXPECT_EQ(node.GetInstanceName(), nullptr);
}

// The resource's own name, or a part of it, given back as the new name.
TEST(ResourceTest, AnInstanceNameCanBeSetFromItself)
{
    selk::DefaultNode node;
    node.SetInstanceName("torch of the eastern stair");
    // The argument points into the storage being replaced, so the new copy has to be made before
    // the old name is freed.
    node.SetInstanceName(node.GetInstanceNameConst());
    EXPECT_STREQ(node.GetInstanceName(), "torch of the eastern stair");
    // The offset skips the 13 characters of "torch of the ", leaving a pointer into the middle of
    // the owned block. Comparing only start addresses would not catch this case.
    node.SetInstanceName(node.GetInstanceNameConst() + 13);
    EXPECT_STREQ(node.GetInstanceName(), "eastern stair");
}

TEST(ResourceTest, AResourceIsInTheResourceTableWhileItLives)
{
    auto* node = new selk::DefaultNode();
    // The table is searched by the address of the Resource base, which need not equal the derived
    // pointer. It is taken while the node is alive because the conversion is not valid after the
    // delete.
    void* address = static_cast<selk::Resource*>(node);
    EXPECT_NO_THROW(oxa::ResourceManager::GetResourceIndex(address));
    delete node;
    EXPECT_THROW(oxa::ResourceManager::GetResourceIndex(address), oxa::Exception);
}

TEST(ResourceTest, ClassNames)
{
    const selk::DefaultNode node;
    EXPECT_STREQ(node.GetClassName(), "selk::DefaultNode");
    // The qualified call skips virtual dispatch and reaches the base version, which has no name to
    // give.
    EXPECT_EQ(static_cast<const selk::Resource&>(node).selk::Resource::GetClassName(), nullptr);
}

TEST(DefaultNodeTest, StartsAtTheIdentity)
{
    const selk::DefaultNode node;
    // Starting from zero proves that the getters write the whole matrix, since an untouched output
    // could not match the identity.
    oxa::Matrix44 local = oxa::Matrix44::Zero;
    oxa::Matrix44 global = oxa::Matrix44::Zero;
    node.GetLocalMatrix(local);
    node.GetGlobalMatrix(global);
    EXPECT_EQ(std::memcmp(&local, &oxa::Matrix44::Identity, sizeof(local)), 0);
    EXPECT_EQ(std::memcmp(&global, &oxa::Matrix44::Identity, sizeof(global)), 0);
    const oxa::Vector3 position = node.GetGlobalPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
}

TEST(DefaultNodeTest, ThePositionIsTheMatrixTranslation)
{
    selk::DefaultNode node;
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    // The rotation gives the node axes other than the identity's, so the loop below can detect a
    // position change that resets them.
    matrix.SetRotationZ(0.5f);
    // Elements 3, 7 and 11 end the first three rows of four and hold the x, y and z translation.
    matrix.m[3] = 4.0f;
    matrix.m[7] = 5.0f;
    matrix.m[11] = 6.0f;
    node.SetLocalMatrix(matrix);
    oxa::Vector3 position = node.GetGlobalPosition();
    EXPECT_EQ(position.x, 4.0f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_EQ(position.z, 6.0f);

    // Each call places the node anew and keeps its axes.
    node.SetLocalPosition(oxa::Vector3(1, 2, 3));
    // The repeat separates placing from moving: adding the vector twice would give (2, 4, 6).
    node.SetLocalPosition(oxa::Vector3(1, 2, 3));
    position = node.GetGlobalPosition();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    oxa::Matrix44 placed;
    node.GetGlobalMatrix(placed);
    // The list leaves out only 3, 7 and 11, the translation that SetLocalPosition is meant to
    // change.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15})
        EXPECT_EQ(placed.m[i], matrix.m[i]) << i;
}

TEST(DefaultNodeTest, LivesAsLongAsItsLastHolder)
{
    oxa::RefPtr<selk::Node> first(new selk::DefaultNode());
    oxa::RefPtr<selk::Node> second = first;
    EXPECT_EQ(first->GetRefCount(), 2);
    first.Reset();
    // Resetting one holder gives up one reference, 2 to 1, and the node stays usable through the
    // other until that goes out of scope.
    EXPECT_EQ(second->GetRefCount(), 1);
}

} // namespace
} // namespace selk_test
