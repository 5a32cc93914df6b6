#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceRef.h>
#include <ozm_tavik/UserDataHolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::Resource;
using tavik::ResourceRef;

// Records what reaches it, in a log shared by a whole tree.
class Probe : public Resource {
public:
    Probe(const char* name, std::vector<std::string>* log) : m_Log(log) { SetName(name); }
    ~Probe() override { Note("delete"); }
    void Activate() override
    {
        Note("activate");
        Resource::Activate();
    }
    void Deactivate() override
    {
        Note("deactivate");
        Resource::Deactivate();
    }
    void ResPause() override
    {
        Note("pause");
        Resource::ResPause();
    }
    void ResResume() override
    {
        Note("resume");
        Resource::ResResume();
    }
    void Unload() override
    {
        Note("unload");
        Resource::Unload();
    }

private:
    void Note(const char* what) { m_Log->push_back(std::string(what) + " " + GetName()); }
    std::vector<std::string>* m_Log;
};

Resource* Named(const char* name)
{
    Resource* resource = new Resource();
    resource->SetName(name);
    return resource;
}

std::vector<std::string> ChildNames(const Resource& resource)
{
    std::vector<std::string> names;
    for (auto it = resource.Begin(); it != resource.End(); ++it)
        names.push_back(it->first.c_str());
    return names;
}

TEST(Resource, OwnsItsChildrenInByteOrderOfTheirNames)
{
    std::vector<std::string> log;
    {
        Probe root("root", &log);
        for (const char* name : {"b", "B", "a", "\xC3\xA9", "aa"})
            EXPECT_TRUE(root.AddResource(new Probe(name, &log)));
        EXPECT_EQ((std::vector<std::string>{"B", "a", "aa", "b", "\xC3\xA9"}), ChildNames(root));
        Resource* a = root.FindResourceInHolder("a");
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(&root, a->GetParent());
        EXPECT_EQ(nullptr, root.FindResourceInHolder("c"));

        // A second child of the same name is refused; the caller keeps it.
        Probe twin("a", &log);
        EXPECT_FALSE(root.AddResource(&twin));
        EXPECT_EQ(nullptr, twin.GetParent());
        // Adding a held child again changes nothing.
        EXPECT_TRUE(root.AddResource(a));
        EXPECT_EQ(5u, root.GetHolder().GetCount());
        log.clear();
    }
    // The twin first (declared last), then the root with its children.
    EXPECT_EQ((std::vector<std::string>{"delete a", "delete root", "delete B", "delete a", "delete aa", "delete b",
                                        "delete \xC3\xA9"}),
              log);
}

TEST(Resource, RefusesCyclesAndNull)
{
    Resource root;
    Resource* child = Named("child");
    Resource* grandchild = Named("grandchild");
    ASSERT_TRUE(root.AddResource(child));
    ASSERT_TRUE(child->AddResource(grandchild));
    EXPECT_FALSE(root.AddResource(nullptr));
    EXPECT_FALSE(root.AddResource(&root));
    EXPECT_FALSE(grandchild->AddResource(&root));
    EXPECT_FALSE(grandchild->AddResource(child));
    EXPECT_EQ(nullptr, grandchild->FindResourceInHolder("child_ref"));
}

TEST(Resource, RemovalHandsTheChildBackAndDeletionLeavesTheParent)
{
    Resource root;
    Resource* kept = Named("kept");
    Resource* gone = Named("gone");
    root.AddResource(kept);
    root.AddResource(gone);

    EXPECT_TRUE(root.RemoveResource(kept));
    EXPECT_EQ(nullptr, kept->GetParent());
    EXPECT_EQ(nullptr, root.FindResourceInHolder("kept"));
    EXPECT_FALSE(root.RemoveResource(kept));
    delete kept;

    // Destroying a child directly takes it out of its parent.
    delete gone;
    EXPECT_TRUE(root.GetHolder().IsEmpty());
}

TEST(Resource, RenamingReindexesTheChild)
{
    Resource root;
    Resource* first = Named("first");
    Resource* second = Named("second");
    root.AddResource(first);
    root.AddResource(second);
    EXPECT_TRUE(first->SetName("zeta"));
    EXPECT_EQ((std::vector<std::string>{"second", "zeta"}), ChildNames(root));
    EXPECT_EQ(first, root.FindResourceInHolder("zeta"));
    // A name that a sibling holds is refused.
    EXPECT_FALSE(first->SetName("second"));
    EXPECT_STREQ("zeta", first->GetName());
}

TEST(Resource, SecondParentHoldsAReferenceOnly)
{
    std::vector<std::string> log;
    Resource owner;
    owner.SetName("owner");
    auto* other = new Resource();
    other->SetName("other");
    Probe* target = new Probe("target", &log);
    ASSERT_TRUE(owner.AddResource(target));
    ASSERT_TRUE(owner.AddResource(other));
    ASSERT_TRUE(other->AddResource(target));

    EXPECT_EQ(&owner, target->GetParent());
    Resource* held = other->FindResourceInHolder("target_ref");
    ASSERT_NE(nullptr, held);
    EXPECT_TRUE(held->IsInstanceOf(ResourceRef::GetStaticType()));
    EXPECT_STREQ("resource_ref", ResourceRef::ResourceName());
    EXPECT_EQ(other, held->GetParent());
    EXPECT_EQ(target, ResourceRef::GetTarget(held));
    EXPECT_EQ(target, ResourceRef::GetTarget(target));
    EXPECT_EQ(nullptr, ResourceRef::GetTarget(nullptr));
    EXPECT_EQ(0u, held->ID());
    EXPECT_EQ(0u, held->GetVersion());

    // A reference of a reference unwraps in one call.
    Resource third;
    ASSERT_TRUE(third.AddResource(held));
    EXPECT_EQ(target, ResourceRef::GetTarget(third.FindResourceInHolder("target_ref_ref")));

    // Lookups go on below the target.
    target->AddResource(Named("leaf"));
    Resource* leaf = target->FindResourceInHolder("leaf");
    EXPECT_EQ(leaf, owner.FindResource("other.target_ref.leaf"));
    EXPECT_EQ(leaf, held->FindResourceInHolder("leaf"));

    // Removing it from the second parent destroys only the reference.
    EXPECT_TRUE(other->RemoveResource(target));
    EXPECT_EQ(nullptr, other->FindResourceInHolder("target_ref"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target, owner.FindResourceInHolder("target"));
    // The reference of the reference now stands for nothing.
    EXPECT_EQ(nullptr, ResourceRef::GetTarget(third.FindResourceInHolder("target_ref_ref")));

    // Activation reaches the target through its owner only.
    ASSERT_TRUE(other->AddResource(target));
    owner.Activate();
    EXPECT_EQ((std::vector<std::string>{"activate target"}), log);
}

TEST(Resource, ReferenceLetsGoOfADestroyedTarget)
{
    Resource owner;
    Resource other;
    Resource* target = Named("target");
    owner.AddResource(target);
    other.AddResource(target);
    Resource* reference = other.FindResourceInHolder("target_ref");
    ASSERT_NE(nullptr, reference);

    int deletions = 0;
    struct Counter {
        int* count;
        void Seen(Resource*) { ++*count; }
    } counter{&deletions};
    Resource::DeleteSignal::Descriptor::FunctionMember<Counter> slot(&counter, &Counter::Seen);
    target->GetDeleteSignal().Connect(slot);

    delete target;
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(nullptr, static_cast<ResourceRef*>(reference)->GetReferencedResource());
    EXPECT_EQ(nullptr, ResourceRef::GetTarget(reference));
    EXPECT_EQ(nullptr, reference->FindResource("anything"));
    EXPECT_EQ(nullptr, reference->FindResourceInHolder("anything"));
    // The reference itself stays, and goes with its parent as usual.
    EXPECT_EQ(reference, other.FindResourceInHolder("target_ref"));
}

TEST(Resource, ActivationUnloadAndPausesReachEveryChild)
{
    std::vector<std::string> log;
    Probe root("root", &log);
    auto* a = new Probe("a", &log);
    auto* b = new Probe("b", &log);
    root.AddResource(b);
    root.AddResource(a);
    a->AddResource(new Probe("a1", &log));

    root.Activate();
    root.Deactivate();
    root.Unload();
    EXPECT_EQ((std::vector<std::string>{"activate root", "activate a", "activate a1", "activate b", "deactivate root",
                                        "deactivate a", "deactivate a1", "deactivate b", "unload root", "unload a",
                                        "unload a1", "unload b"}),
              log);

    log.clear();
    root.Pause();
    EXPECT_TRUE(root.IsPaused());
    EXPECT_TRUE(a->IsPaused());
    EXPECT_EQ((std::vector<std::string>{"pause root", "pause a", "pause a1", "pause b"}), log);
    log.clear();
    root.Resume();
    EXPECT_FALSE(b->IsPaused());
    EXPECT_EQ((std::vector<std::string>{"resume root", "resume a", "resume a1", "resume b"}), log);
    log.clear();
    root.Resume(); // not paused: nothing
    EXPECT_TRUE(log.empty());
}

TEST(Resource, IgnoreFlagsSkipPauses)
{
    std::vector<std::string> log;
    Probe root("root", &log);
    auto* once = new Probe("once", &log);
    auto* never = new Probe("never", &log);
    root.AddResource(once);
    root.AddResource(never);

    once->IgnoreNextPause();
    never->IgnoreAllPauses(true);
    EXPECT_TRUE(once->IsNextPauseIgnored());
    EXPECT_TRUE(never->IsNextPauseIgnored());

    root.Pause();
    EXPECT_EQ((std::vector<std::string>{"pause root"}), log);
    EXPECT_FALSE(once->IsPaused());
    EXPECT_FALSE(once->IsNextPauseIgnored()); // used up
    EXPECT_FALSE(never->IsPaused());
    // Resuming a child that was never paused calls nothing.
    root.Resume();
    EXPECT_EQ((std::vector<std::string>{"pause root", "resume root"}), log);

    log.clear();
    root.Pause();
    EXPECT_EQ((std::vector<std::string>{"pause root", "pause once"}), log);
    EXPECT_TRUE(never->IsNextPauseIgnored());
    root.Resume();
    never->IgnoreAllPauses(false);
    EXPECT_FALSE(never->IsNextPauseIgnored());
    log.clear();
    root.Pause();
    EXPECT_EQ((std::vector<std::string>{"pause root", "pause never", "pause once"}), log);
}

TEST(Resource, FullNamesAndDottedLookups)
{
    Resource global;
    global.SetName("global");
    Resource* state = Named("state");
    Resource* game = Named("game");
    Resource* node = Named("last_node");
    global.AddResource(state);
    state->AddResource(game);
    game->AddResource(node);

    oxa::BasicString name;
    node->GetFullPathName(name);
    EXPECT_EQ("global.state.game.last_node", name);
    name = "prefix:";
    state->GetFullPathName(name);
    EXPECT_EQ("prefix:global.state", name);
    name.clear();
    global.GetFullPathName(name);
    EXPECT_EQ("global", name);

    EXPECT_EQ(node, global.FindResource("state.game.last_node"));
    EXPECT_EQ(state, global.FindResource("state"));
    EXPECT_EQ(nullptr, global.FindResource("state.none.last_node"));
    EXPECT_EQ(nullptr, global.FindResource(""));
    EXPECT_EQ(nullptr, global.FindResource("state..game"));
    Resource::NameList parts;
    for (const char* part : {"global", "state", "game"})
        parts.emplace_back(part);
    EXPECT_EQ(game, global.FindResource(parts, 1));
    EXPECT_EQ(nullptr, global.FindResource(parts, 3));

    oxa::BasicString text;
    node->ToString(text);
    EXPECT_EQ("Resource global.state.game.last_node", text);
}

// The dotted lookup reads the path in place; it finds what the same path cut
// into parts finds, empty parts, empty names and references included.
TEST(Resource, DottedLookupsFindWhatTheirPartsFind)
{
    Resource root;
    Resource other;
    Resource* unnamed = Named("");
    Resource* a = Named("a");
    Resource* b = Named("b");
    Resource* target = Named("t");
    root.AddResource(unnamed);
    root.AddResource(a);
    a->AddResource(Named(""));
    a->AddResource(b);
    b->AddResource(Named("c"));
    other.AddResource(target);
    target->AddResource(Named("leaf"));
    a->AddResource(target); // held through "t_ref"
    for (const char* path : {"", ".", "..", "a", "a.", "a..", ".a", "a.b", "a..b", "a.b.c", "a.b.c.", "a.b.x", "x",
                             "a.t_ref", "a.t_ref.leaf", "a.t_ref.leaf.", "a.t_ref.none", "b", "a.b.c.d"}) {
        SCOPED_TRACE(path);
        Resource::NameList parts;
        ozm_base::CStringUtil::Split(oxa::BasicString(path), Resource::Token(), parts);
        EXPECT_EQ(root.FindResource(parts, 0), root.FindResource(path));
    }
    EXPECT_NE(nullptr, root.FindResource("a.t_ref.leaf"));
    EXPECT_EQ(unnamed, root.FindResource(""));
    EXPECT_EQ(unnamed, root.FindResource(nullptr));
}

// Small holders find their children through an index of name hashes, larger
// ones through the tree alone: lookups answer alike while a holder grows past
// the indexed size and shrinks back, by either way of removing.
TEST(Resource, HolderLookupsHoldWhileItGrowsAndShrinks)
{
    tavik::ResourceHolder holder;
    std::vector<std::unique_ptr<Resource>> children;
    const auto name = [](size_t i) { return "child " + std::to_string(i); };
    const auto expectHeld = [&](size_t from, size_t to) {
        for (size_t i = 0; i < children.size(); ++i) {
            const bool held = i >= from && i < to;
            EXPECT_EQ(held ? children[i].get() : nullptr, holder.FindResource(name(i).c_str())) << i;
        }
        EXPECT_EQ(nullptr, holder.FindResource("child"));
        EXPECT_EQ(to - from, holder.GetCount());
    };
    for (size_t i = 0; i < 70; ++i) {
        children.emplace_back(Named(name(i).c_str()));
        ASSERT_TRUE(holder.AddResource(children.back().get()));
        EXPECT_FALSE(holder.AddResource(children.back().get()));
        expectHeld(0, i + 1);
    }
    for (size_t i = 0; i < 70; ++i) {
        if (i % 2)
            EXPECT_EQ(children[i].get(), holder.RemoveResource(name(i).c_str()));
        else
            EXPECT_TRUE(holder.RemoveResource(children[i].get()));
        expectHeld(i + 1, 70);
    }
}

TEST(Resource, StaticMembers)
{
    EXPECT_EQ('.', Resource::Token());
    EXPECT_STREQ("resource", Resource::ResourceName());
    EXPECT_EQ("this", Resource::This());
    EXPECT_EQ(0u, Resource::Version());
    Resource* bare = Resource::CreateResource(nullptr);
    ASSERT_NE(nullptr, bare);
    EXPECT_STREQ("", bare->GetName());
    EXPECT_EQ(Resource::GetStaticType(), bare->GetType());
    EXPECT_TRUE(bare->GetType()->IsInstanceOf(ozm_base::Object::GetStaticType()));
    EXPECT_FALSE(bare->IsPaused());
    EXPECT_FALSE(bare->IsNextPauseIgnored());
    EXPECT_EQ(0u, bare->ID());
    delete bare;

    EXPECT_EQ(7u, tavik::ContainerResource::ResourceID());
    EXPECT_STREQ("resource_holder", tavik::ContainerResource::ResourceName());
    tavik::ContainerResource* container = tavik::ContainerResource::Create();
    EXPECT_TRUE(container->AddChild(Named("child")));
    EXPECT_EQ(1u, container->GetHolder().GetCount());
    EXPECT_EQ(7u, container->ID());
    EXPECT_EQ(1u, container->GetVersion());
    delete container;
}

class Payload : public ozm_base::Object {
public:
    explicit Payload(int* deaths) : m_Deaths(deaths) {}
    ~Payload() override { ++*m_Deaths; }

private:
    int* m_Deaths;
};

TEST(UserDataHolder, DeletesWhatItHoldsAtTheEndOnly)
{
    int deaths = 0;
    Payload first(&deaths);
    {
        tavik::UserDataHolder holder;
        EXPECT_EQ(nullptr, holder.GetUserData());
        holder.SetUserData(&first);
        // Replacing does not delete the earlier object.
        holder.SetUserData(new Payload(&deaths));
        EXPECT_EQ(0, deaths);
    }
    EXPECT_EQ(1, deaths);
}

} // namespace
