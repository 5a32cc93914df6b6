/*
 * Exercises the name handling, cloning, registry entry and compile flag of orvo resources through
 * two small subclasses, Leaf and Plain. Both Create functions return an object whose count is
 * still zero, so a test hands it to a RefPtr, which keeps it alive until the scope ends. The
 * registry test alone keeps a raw pointer, as it has to drive the count itself. The last test
 * shows that an updater shares the counting but not the registry.
 */
#include <orvo_base/Resource.h>
#include <orvo_base/ResourceCompilable.h>
#include <orvo_base/ResourceUpdater.h>

#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/ResourceManager.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A concrete resource without parts: a shared clone is itself.
class Leaf : public orvo::ResourceCompilable {
public:
    static Leaf* Create() { return new Leaf(); }
    const char* GetClassName() const override { return "test::Leaf"; }
    orvo::Resource* Clone(orvo::EnumCloneType kind) override
    {
        switch (kind) {
        case orvo::CLONE_SHARED: return this;
        case orvo::CLONE_DEEP: return new Leaf(this);
        default: return nullptr;
        }
    }

private:
    Leaf() = default;
    // Passes the source on to the base, which takes over its name. A deep clone built with the
    // default constructor would come out unnamed.
    explicit Leaf(Leaf* source) : ResourceCompilable(source) {}
};

// The base's own answers, reachable through a subclass that overrides nothing.
class Plain : public orvo::Resource {
public:
    static Plain* Create() { return new Plain(); }
};

TEST(Resource, InstanceNameIsCopiedReplacedAndCleared)
{
    oxa::RefPtr<Leaf> leaf(Leaf::Create());
    EXPECT_EQ(leaf->GetInstanceName(), nullptr);

    char text[] = "crate";
    leaf->SetInstanceName(text);
    text[0] = 'X'; // the resource keeps its own copy
    EXPECT_STREQ(leaf->GetInstanceName(), "crate");

    // Setting the name from the pointer the resource handed out.
    leaf->SetInstanceName(leaf->GetInstanceName());
    // The argument here is the resource's own buffer, so the setter may not give up the old text
    // before it has read the new one.
    EXPECT_STREQ(leaf->GetInstanceName(), "crate");

    // An empty string is still a name: the getter then returns a valid pointer to "", and only
    // nullptr brings back the unnamed state.
    leaf->SetInstanceName("");
    ASSERT_NE(leaf->GetInstanceName(), nullptr);
    EXPECT_STREQ(leaf->GetInstanceName(), "");

    leaf->SetInstanceName(nullptr);
    EXPECT_EQ(leaf->GetInstanceName(), nullptr);
}

TEST(Resource, CopyConstructionTakesTheSourceName)
{
    oxa::RefPtr<Leaf> unnamed(Leaf::Create());
    oxa::RefPtr<orvo::Resource> deep(unnamed->Clone(orvo::CLONE_DEEP));
    EXPECT_EQ(deep->GetInstanceName(), nullptr);

    unnamed->SetInstanceName("wall");
    oxa::RefPtr<orvo::Resource> named(unnamed->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(named.Get(), unnamed.Get());
    EXPECT_STREQ(named->GetInstanceName(), "wall");
    // Equal text at different addresses: the clone owns its copy, so renaming one object leaves
    // the other alone.
    EXPECT_NE(named->GetInstanceName(), unnamed->GetInstanceName());

    EXPECT_EQ(unnamed->Clone(orvo::CLONE_SHARED), unnamed.Get());
    // The value 2 matches neither case in Leaf::Clone and takes the default branch.
    EXPECT_EQ(unnamed->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST(Resource, BaseAnswersNoClassAndNoClone)
{
    oxa::RefPtr<Plain> plain(Plain::Create());
    EXPECT_EQ(plain->GetClassName(), nullptr);
    for (int32_t kind : {0, 1, 2})
        EXPECT_EQ(plain->Clone(static_cast<orvo::EnumCloneType>(kind)), nullptr);
}

TEST(Resource, LivesInTheRegistryUntilItDies)
{
    Leaf* leaf = Leaf::Create();
    EXPECT_EQ(leaf->GetRefCount(), 0);
    const uint32_t index = oxa::ResourceManager::GetResourceIndex(leaf);
    EXPECT_EQ(oxa::ResourceManager::GetResource(index), leaf);
    // The count goes from 0 to 1 and back to 0, and it is this return to zero, not the initial
    // zero, that destroys the object.
    leaf->AddRef();
    leaf->Release(); // the last reference destroys it
    EXPECT_THROW(oxa::ResourceManager::GetResourceIndex(leaf), oxa::Exception);
}

TEST(ResourceCompilable, StartsDirtyAndFollowsCleanAndDirty)
{
    oxa::RefPtr<Leaf> leaf(Leaf::Create());
    EXPECT_TRUE(leaf->NeedsCompile());
    leaf->SetClean();
    EXPECT_FALSE(leaf->NeedsCompile());
    leaf->SetDirty();
    EXPECT_TRUE(leaf->NeedsCompile());
}

TEST(ResourceUpdater, IsCountedButNotRegistered)
{
    struct Counter : orvo::ResourceUpdater {
        int calls = 0;
        void Update(orvo::Resource*) override { ++calls; }
    };
    oxa::RefPtr<Counter> updater(new Counter());
    EXPECT_THROW(oxa::ResourceManager::GetResourceIndex(updater.Get()), oxa::Exception);
    oxa::RefPtr<Leaf> leaf(Leaf::Create());
    updater->Update(leaf.Get());
    EXPECT_EQ(updater->calls, 1);
    // The one reference is the RefPtr's own; the call to Update left none behind.
    EXPECT_EQ(updater->GetRefCount(), 1);
}

} // namespace
