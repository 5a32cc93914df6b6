/*
 * Exercises ai::ResPtr, a handle that refers to a resource either by name or by pointer, against a
 * running world. A named handle looks its resource up when it is used and can find a new one
 * later, while a pointer-bound handle has only the pointer until its name is asked for. The
 * fixture hangs a small tree under the global context before each test, and the tests reach it by
 * full names such as global.tree.a.a1. Many checks depend on call order, because GetPtr and
 * GetName change the state of the handle they are called on.
 */
#include "world/TestWorld.h"

#include <ozm_tavik/ResourceRef.h>

#include <cstring>

namespace ai_test {
namespace {

using ai::ResPtr;

class ResPtrTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        // global.tree: "b" (variable), "a" (container with "a1", a
        // variable) and "lives_ref" (a reference to global.lives).
        tavik::ContainerResource* tree = Container("tree");
        tavik::ContainerResource* a = Container("a");
        a->AddChild(Variable("a1"));
        // b goes in before a, so the listings below that expect a first show that children come in
        // name order and not in the order of adding.
        tree->AddChild(Variable("b"));
        tree->AddChild(a);
        // global.lives already has its place in the tree, so adding it here gives a reference,
        // which the tests look up as lives_ref.
        tree->AddChild(tavik::Resource::GetResource("global.lives"));
        Manager()->GetGlobalContext()->AddResource(tree);
    }

    static tavik::ContainerResource* Container(const char* name)
    {
        tavik::ContainerResource* container = tavik::ContainerResource::Create();
        container->SetName(name);
        return container;
    }
    static tavik::VariableResource* Variable(const char* name)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        return variable;
    }
    // Takes the list non-const because GetName can change a handle: a pointer-bound one becomes a
    // named one when asked for its full name.
    static std::vector<std::string> Names(ai::ResPtrList& list)
    {
        std::vector<std::string> names;
        for (ResPtr& handle : list)
            names.emplace_back(handle.GetName());
        return names;
    }
};

TEST_F(ResPtrTest, NamedHandlesResolveOnFirstUseAndAgainAfterDeletion)
{
    ResPtr handle("global.state.game.last_node");
    EXPECT_FALSE(handle.IsResolved());
    tavik::Resource* variable = tavik::Resource::GetResource("global.state.game.last_node");
    EXPECT_EQ(variable, handle.GetPtr());
    EXPECT_TRUE(handle.IsResolved());

    // Deleting through the handle takes the variable out of its parent.
    ResPtr game("global.state.game");
    // The GetPtr call above matters here, since Delete acts only on a handle that has been
    // resolved, as the end of this test shows.
    handle.Delete();
    EXPECT_FALSE(handle.IsResolved());
    EXPECT_FALSE(game.HasChild("last_node"));
    // Without a name HasChild asks for any child at all; last_node was the only one under game.
    EXPECT_FALSE(game.HasChild());
    EXPECT_FALSE(handle.Exist());
    // The exception is caught by hand because its text is checked too. FAIL leaves the test if
    // GetPtr returns instead of throwing.
    try {
        handle.GetPtr();
        FAIL();
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ("Resource not found: global.state.game.last_node", error.GetReason());
    }
    // A new resource of that name is found at the next use.
    tavik::VariableResource* again = Variable("last_node");
    game.Cast<tavik::ContainerResource>()->AddChild(again);
    EXPECT_EQ(again, handle.GetPtr());
    EXPECT_STREQ("global.state.game.last_node", handle.GetName());

    // Deleting an unresolved handle deletes nothing.
    ResPtr unresolved("global.lives");
    unresolved.Delete();
    EXPECT_TRUE(ResPtr::ResourceExist("global.lives"));
}

TEST_F(ResPtrTest, EveryConstructionAndAssignmentForm)
{
    tavik::Resource* a1 = tavik::Resource::GetResource("global.tree.a.a1");
    tavik::Resource* lives = tavik::Resource::GetResource("global.lives");

    // A default handle counts as bound to a null pointer: its name is empty and GetPtr throws
    // instead of returning null.
    ResPtr empty;
    EXPECT_TRUE(empty.IsPointerBound());
    EXPECT_STREQ("", empty.GetName());
    EXPECT_FALSE(empty.Exist());
    EXPECT_THROW(empty.GetPtr(), oxa::Exception);

    ResPtr bound(a1);
    EXPECT_TRUE(bound.IsPointerBound());
    EXPECT_STREQ("a1", bound.GetShortName());
    // GetName works out the full path and turns the handle into a named one. GetShortName has no
    // such effect that shows here, but the first IsPointerBound check has to come before this
    // line.
    EXPECT_STREQ("global.tree.a.a1", bound.GetName());
    EXPECT_FALSE(bound.IsPointerBound());

    // A reference is followed to its target.
    ResPtr throughReference(tavik::Resource::GetResource("global.tree.lives_ref"));
    EXPECT_EQ(lives, throughReference.GetPtr());
    EXPECT_STREQ("global.lives", throughReference.GetName());

    // A copy of a pointer-bound handle learns the full name, never a mix.
    ResPtr named("global.tree.b");
    ResPtr pointerBound(a1);
    named = pointerBound;
    // named held global.tree.b until the assignment. If that name stayed beside the new pointer,
    // GetName would give the path of the wrong resource. The binding is checked first because
    // GetName ends it.
    EXPECT_TRUE(named.IsPointerBound());
    EXPECT_STREQ("global.tree.a.a1", named.GetName());
    ResPtr copy(pointerBound);
    EXPECT_EQ(a1, copy.GetPtr());
    ResPtr namedCopy(ResPtr("global.lives"));
    EXPECT_FALSE(namedCopy.IsPointerBound());
    EXPECT_EQ(lives, namedCopy.GetPtr());

    // Text assignment names the handle and drops the cache.
    copy = "global.lives";
    // GetPtr has just cached a1 in this handle. Were the cache kept, the next GetPtr would still
    // give a1 under the name global.lives.
    EXPECT_FALSE(copy.IsResolved());
    EXPECT_EQ(lives, copy.GetPtr());
    copy = oxa::BasicString("global.tree.b");
    EXPECT_STREQ("global.tree.b", copy.GetName());
    copy = a1;
    EXPECT_TRUE(copy.IsPointerBound());
    EXPECT_EQ(a1, copy.GetPtr());
    // Self-assignment keeps the binding (through a reference: clang flags a
    // plain `copy = copy` as a slip).
    const ResPtr& same = copy;
    copy = same;
    EXPECT_EQ(a1, copy.GetPtr());

    // A pointer-bound handle whose resource goes is empty.
    ResPtr doomed(tavik::Resource::GetResource("global.tree.b"));
    ResPtr deleter("global.tree.b");
    // Resolves the named handle, without which the Delete that follows would do nothing.
    deleter.GetPtr();
    deleter.Delete();
    // Another handle did the deleting, yet doomed notices it and holds no dangling pointer. It was
    // not asked for its name, so it has nothing to look the resource up by again.
    EXPECT_FALSE(doomed.IsResolved());
    EXPECT_FALSE(doomed.Exist());
}

TEST_F(ResPtrTest, ExistenceNullAndEquality)
{
    EXPECT_FALSE(ResPtr("NULL").Exist());
    EXPECT_THROW(ResPtr("NULL").GetPtr(), oxa::Exception);
    EXPECT_FALSE(ResPtr::ResourceExist(nullptr));
    EXPECT_FALSE(ResPtr::ResourceExist("NULL"));
    EXPECT_FALSE(ResPtr::ResourceExist("global.nothing"));
    EXPECT_FALSE(ResPtr::ResourceExist("elsewhere.lives"));
    EXPECT_TRUE(ResPtr::ResourceExist("global.lives"));
    EXPECT_TRUE(ResPtr::ResourceExist("shared"));
    // FindResource answers an unknown name with null, where GetPtr on a handle of such a name
    // throws.
    EXPECT_EQ(nullptr, ResPtr::FindResource("global.nothing"));

    ResPtr lives("global.lives");
    ResPtr reference("global.tree.lives_ref");
    // Made from a pointer, so it ends at global.lives, while the handle above it, made from a
    // name, stays at the reference itself. The two comparisons below differ for that reason.
    ResPtr target(tavik::Resource::GetResource("global.tree.lives_ref"));
    EXPECT_FALSE(lives == reference); // a named handle does not follow references
    EXPECT_TRUE(lives == target);
    EXPECT_TRUE(lives == "global.lives");
    EXPECT_TRUE(lives == oxa::BasicString("global.lives"));
    EXPECT_FALSE(lives == "global.tree.b");
    EXPECT_TRUE(lives == tavik::Resource::GetResource("global.lives"));
    ResPtr missing("global.nothing");
    // Comparing resolves the handles, so a name that finds nothing raises an error instead of
    // counting as unequal.
    EXPECT_THROW((void)(missing == lives), oxa::Exception);
}

TEST_F(ResPtrTest, ChildrenParentsAndClasses)
{
    ResPtr tree("global.tree");
    ai::ResPtrList children;
    tree.GetChildren(children);
    EXPECT_EQ((std::vector<std::string>{"global.tree.a", "global.tree.b", "global.lives"}), Names(children));
    // The same list is passed again and must hold only the new result, so old entries do not pile
    // up. The container a is filtered out, and the reference counts by the class of its target.
    tree.GetChildren(children, tavik::VariableResource::GetStaticType());
    EXPECT_EQ((std::vector<std::string>{"global.tree.b", "global.lives"}), Names(children));
    // The walk is depth first with a parent ahead of its children, hence a1 directly after a and
    // before b.
    tree.GetChildrenRecursive(children);
    EXPECT_EQ((std::vector<std::string>{"global.tree.a", "global.tree.a.a1", "global.tree.b", "global.lives"}),
              Names(children));
    // "a" is no variable: its subtree is left out.
    tree.GetChildrenRecursive(children, tavik::VariableResource::GetStaticType());
    EXPECT_EQ((std::vector<std::string>{"global.tree.b", "global.lives"}), Names(children));

    EXPECT_TRUE(tree.HasChild());
    EXPECT_TRUE(tree.HasChild("a"));
    // Only direct children count; a1 is one level further down, under a.
    EXPECT_FALSE(tree.HasChild("a1"));
    // Starts with an unrelated name so that a leftover would show: Child must replace it when the
    // child is found and empty the handle when it is not.
    ResPtr child("stale.name");
    tree.Child(child, "lives_ref");
    EXPECT_STREQ("global.lives", child.GetName());
    tree.Child(child, "nothing");
    EXPECT_TRUE(child.IsPointerBound());
    EXPECT_FALSE(child.Exist());
    EXPECT_STREQ("", child.GetName());

    ResPtr parent;
    EXPECT_TRUE(tree.HasParent());
    tree.Parent(parent);
    EXPECT_STREQ("global", parent.GetName());
    EXPECT_FALSE(parent.HasParent());
    parent.Parent(child);
    EXPECT_FALSE(child.Exist());

    ResPtr b("global.tree.b");
    // IsTypeOf asks for exactly the given class, while IsInstanceOf also accepts a base class. For
    // the variable b the base class therefore fails the first and passes the second.
    EXPECT_TRUE(b.IsTypeOf(tavik::VariableResource::GetStaticType()));
    EXPECT_FALSE(b.IsTypeOf(ai::ResourceClass()));
    EXPECT_TRUE(b.IsInstanceOf(ai::ResourceClass()));
    EXPECT_EQ(tavik::VariableResource::GetStaticType(), b.GetClass());
    EXPECT_EQ(b.GetPtr(), b.Cast<tavik::Resource>());
}

TEST_F(ResPtrTest, CastErrorsNameBothClassesAndTheHandle)
{
    ResPtr b("global.tree.b");
    try {
        b.Cast<ai::AiResource>();
        FAIL();
    } catch (const oxa::Exception& error) {
        // The message names the class the resource has first and the class asked for second, then
        // the full name of the handle.
        EXPECT_STREQ("ResPtr::Cast Error: \nVariableResource is not a base class of AiResource\n\n"
                     "Resource name: global.tree.b",
                     error.GetReason());
    }
    // An unfilled pointer-bound handle gives the empty name.
    ResPtr bound(tavik::Resource::GetResource("global.tree.a"));
    try {
        bound.Cast<tavik::Context>();
        FAIL();
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ("ResPtr::Cast Error: \nContainerResource is not a base class of Context\n\nResource name: ",
                     error.GetReason());
    }
}

TEST_F(ResPtrTest, PauseAndResumeReachTheResource)
{
    ChangeTo(6, 1, 21);
    // Throws away the events that entering the place produced, so that the list compared below
    // holds only the pause and the resume.
    TakeEvents();
    ResPtr door("w6_z01_n021.door");
    door.Pause();
    door.Resume();
    EXPECT_EQ((std::vector<std::string>{"pause door", "resume door"}), TakeEvents());
}

} // namespace
} // namespace ai_test
