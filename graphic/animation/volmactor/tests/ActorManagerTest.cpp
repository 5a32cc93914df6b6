/*
 * Checks how an actor is built from a model and how a model's geometry is loaded through the host.
 * A RecordingHost supplies the renderer creator and the geometry loader and logs their calls as
 * text, so the tests compare the order of calls as well as the results. Geometry is shared by
 * reference count between loader, model and actors, and the counts are checked exactly. The
 * refusal tests break one reference at a time in an otherwise good figure.
 */
#include "ActorTestSupport.h"
#include "RecordingHost.h"
#include "VolmTestSupport.h"

#include <volmactor/Actor.h>
#include <volmactor/ActorManager.h>
#include <volmactor/Bone.h>
#include <volmactor/GraphicObject.h>

#include <volm/IdManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using volmactortest::Log;
using volmactortest::NamedGeometry;
using volmactortest::RecordingHost;
using volmactortest::S;

class ActorManagerTest : public volmtest::VolmTest {
protected:
    // Takes ownership of the raw pointer the manager returns, so the actor is deleted with the
    // test's variable; a refused model gives null.
    std::unique_ptr<VOLMActor::Actor> Create(VOLMActor::ActorModel& model)
    {
        return std::unique_ptr<VOLMActor::Actor>(VOLMActor::ActorManager::CreateActorInstance(&host.creator, &model, 2, 2));
    }
    static std::vector<std::string> Names(const VOLMActor::HierarchyElement::ChildList& children)
    {
        std::vector<std::string> names;
        for (const VOLMActor::HierarchyElement* child : children)
            names.push_back(child->GetName().c_str());
        return names;
    }

    RecordingHost host;
};

TEST_F(ActorManagerTest, BuildsEveryElementUnderItsFather)
{
    oxa::RefPtr<VOLMActor::GeometricObject> body(new NamedGeometry("body"));
    VOLMActor::ActorModel model;
    volmactortest::MakeFigure(model, body.Get());
    std::unique_ptr<VOLMActor::Actor> actor = Create(model);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetName(), "Figure.mac");
    EXPECT_EQ(actor->GetTransformInterface()->GetName(), "Figure.mac");
    // Goes with the 2, 2 that Create passes to the manager.
    EXPECT_EQ(actor->GetTransformInterface()->GetMaxNumberOfLayers(), 4u);

    // Root bones, then root event emitters, then root sound emitters.
    EXPECT_EQ(Names(actor->GetChildren()), (std::vector<std::string>{"Root", "Ground"}));
    ASSERT_EQ(actor->GetBonesCount(), 3u);
    EXPECT_EQ(Names(actor->GetBone(0)->GetChildren()), std::vector<std::string>{"Arm"});
    EXPECT_EQ(Names(actor->GetBone(1)->GetChildren()), (std::vector<std::string>{"Hand", "Mouth"}));
    // A bone and an emitter may share a name: the Hand listed under Arm is bone 2, while the Hand
    // listed here is the event emitter attached to it.
    EXPECT_EQ(Names(actor->GetBone(2)->GetChildren()), std::vector<std::string>{"Hand"}) << "the hand effect";
    EXPECT_EQ(actor->GetEventEmitterName(1), "Ground");
    EXPECT_EQ(actor->GetSoundEmitterName(0), "Mouth");
    EXPECT_EQ(actor->GetStateEmitterName(0), "Door");

    // Graphic objects share the model's geometry by count.
    ASSERT_EQ(actor->GetNumberOfGraphicObjects(), 2u);
    EXPECT_EQ(actor->GetGraphicObject(0)->GetName(), "Mesh_Body");
    EXPECT_EQ(actor->GetGraphicObject(0)->GetGeometric(), body.Get());
    EXPECT_EQ(body->GetRefCount(), 3) << "this reference, the model's and the actor's";
    // An object without geometry does not stop the actor from being built.
    EXPECT_EQ(actor->GetGraphicObject(1)->GetGeometric(), nullptr);

    // Each channel asked the creator once, during the call.
    EXPECT_EQ(host.Take(), (Log{"create r0 for Mesh_Body", "r0: update skinned 3", "create r1 for Mesh_Arm",
                                "r1: update solid"}));
    ASSERT_EQ(actor->GetChannelCount(), 2u);
    EXPECT_EQ(actor->GetChannelName(1), "Arm");

    // Every animated element is found by its name.
    for (const char* name : {"displacement", "root p", "hand fx", "ground a", "ground b", "voice", "door open",
                             "door lock", "Arm_vis", "Arm_mesh"}) {
        // The id is made from the name and narrowed to 16 bits. Comparing the element's own name
        // afterwards shows that the id leads to the right element and not merely to some element.
        const VOLM::TransformElement* element =
            actor->GetTransformInterface()->GetElement(static_cast<uint16_t>(VOLM::IdManager::GetIdFromString(name)));
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->GetName(), name);
    }
    actor.reset();
    // Deleting the actor gives back exactly its own reference, leaving the test's and the model's.
    EXPECT_EQ(body->GetRefCount(), 2);
}

TEST_F(ActorManagerTest, TheLaterElementOfATrackNameWins)
{
    VOLMActor::ActorModel model;
    // The bone and the state below both use the track name "twin", so both lead to one id, which
    // can yield only one element. Its type tells which of them is found.
    volmactortest::AddBone(model, "Twin_Bone", -1, oxa::Vector3(0, 0, 0), "twin");
    volmactortest::AddState(model, "Twin_State", {"twin"});
    const std::unique_ptr<VOLMActor::Actor> actor = Create(model);
    ASSERT_NE(actor, nullptr);
    const VOLM::TransformElement* element =
        actor->GetTransformInterface()->GetElement(static_cast<uint16_t>(VOLM::IdManager::GetIdFromString("twin")));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetType(), VOLM::TransformElement::U16) << "the state, registered after the bone";
}

TEST_F(ActorManagerTest, BrokenReferencesBuildNothing)
{
    using Break = std::function<void(VOLMActor::ActorModel&)>;
    struct Case {
        const char* what;
        Break breakIt;
    };
    // The figure has bones 0 to 2 and graphic objects 0 and 1, so 3 and 2 are the first indices
    // out of range. A father of -1 means none, which is why the negative cases use -2. The loop
    // runs from bone 0 to 2, then 1, then 0 again.
    const Case cases[] = {
        {"bone father past the bones", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[1]->SetFatherIndex(3); }},
        {"negative father", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[1]->SetFatherIndex(-2); }},
        {"fathers in a loop", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[0]->SetFatherIndex(2); }},
        {"a bone its own father", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[2]->SetFatherIndex(2); }},
        // Walking up from bone 0 meets bone 2's father before bone 2 is checked.
        {"a father's father before the bones",
         [](VOLMActor::ActorModel& m) {
             // Bone 0's own index is in range and the bad one appears a step further up, so a walk
             // must check each index before using it.
             m.GetBoneModels()[0]->SetFatherIndex(2);
             m.GetBoneModels()[2]->SetFatherIndex(-2);
         }},
        {"event emitter father", [](VOLMActor::ActorModel& m) { m.GetEventEmitterModels()[0]->SetFatherIndex(7); }},
        {"sound emitter father", [](VOLMActor::ActorModel& m) { m.GetSoundEmitterModels()[0]->SetFatherIndex(3); }},
        {"channel bone", [](VOLMActor::ActorModel& m) { m.GetChannelModels()[0]->AddBone(3); }},
        {"channel graphic object", [](VOLMActor::ActorModel& m) { m.GetChannelModels()[1]->AddGraphicObject(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VOLMActor::ActorModel model;
        volmactortest::MakeFigure(model);
        c.breakIt(model);
        EXPECT_EQ(Create(model), nullptr);
        // In the last case channel 0 is sound and channel 1 is broken, so all channels must be
        // checked before the first renderer is requested.
        EXPECT_TRUE(host.Take().empty()) << "no renderer was asked for";
    }
    // A fresh, unbroken model, so that the null results below can come only from the missing
    // argument.
    VOLMActor::ActorModel model;
    volmactortest::MakeFigure(model);
    EXPECT_EQ(VOLMActor::ActorManager::CreateActorInstance(nullptr, &model, 2, 2), nullptr) << "channels need a creator";
    EXPECT_EQ(VOLMActor::ActorManager::CreateActorInstance(&host.creator, nullptr, 2, 2), nullptr);
}

TEST_F(ActorManagerTest, LoadsGeometryThroughTheHostsLoader)
{
    struct Case {
        const char* what;
        // The loader is given this name without its last four characters: "Hero.mac" opens "Hero"
        // and "abcd" opens an empty name, while "abc" is too short to cut and stays whole.
        const char* modelName;
        std::vector<std::string> objects;
        // The objects the loader can supply. With "b" absent, loading stops there and "c" is not
        // requested although it is available.
        std::vector<std::string> available;
        bool opens;
        bool result;
        // A release follows each successful open, even when an object was missing, and none
        // follows a failed open.
        Log log;
    };
    const Case cases[] = {
        {"all found", "Hero.mac", {"a", "b"}, {"a", "b"}, true, true,
         {"open Hero /meshes/", "get a", "get b", "release"}},
        {"missing file", "Hero.mac", {"a"}, {"a"}, false, false, {"open Hero /meshes/"}},
        {"no objects", "Hero.mac", {}, {}, true, true, {"open Hero /meshes/", "release"}},
        {"no objects, missing file", "Hero.mac", {}, {}, false, false, {"open Hero /meshes/"}},
        {"second missing", "Hero.mac", {"a", "b", "c"}, {"a", "c"}, true, false,
         {"open Hero /meshes/", "get a", "get b", "release"}},
        {"short name", "abc", {}, {}, true, true, {"open abc /meshes/", "release"}},
        {"four characters", "abcd", {}, {}, true, true, {"open  /meshes/", "release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VOLMActor::ActorModel model;
        model.SetName(c.modelName);
        for (const std::string& name : c.objects)
            volmactortest::AddGraphicObject(model, name);
        RecordingHost fresh;
        fresh.load.opens = c.opens;
        for (const std::string& name : c.available)
            fresh.load.Add(name);
        EXPECT_EQ(VOLMActor::ActorManager::LoadActorModelGeometry(&fresh.load, &model, "/meshes/"), c.result);
        EXPECT_EQ(fresh.log, c.log);
        if (c.result && !c.objects.empty()) {
            EXPECT_EQ(model.GetGraphicObjectModels()[1]->GetGeometric(), fresh.load.objects["b"].Get());
        }
        if (std::string(c.what) == "second missing") {
            // A failed load is not rolled back, so a false result does not mean the model is
            // unchanged: "a" has its geometry and "c" was not reached.
            EXPECT_EQ(model.GetGraphicObjectModels()[0]->GetGeometric(), fresh.load.objects["a"].Get())
                << "the first keeps its geometry";
            EXPECT_EQ(model.GetGraphicObjectModels()[2]->GetGeometric(), nullptr);
        }
    }
    EXPECT_FALSE(VOLMActor::ActorManager::LoadActorModelGeometry(nullptr, nullptr, "/meshes/"));
}

TEST_F(ActorManagerTest, ActorsMadeAfterLoadingShareTheLoadedGeometry)
{
    VOLMActor::ActorModel model;
    volmactortest::MakeFigure(model);
    host.load.Add("Mesh_Body");
    host.load.Add("Mesh_Arm");
    // Calls the member functions on the singleton here, while Create uses the static one; the
    // actors from both routes must end up with the same geometry.
    ASSERT_TRUE(VOLMActor::ActorManager::GetSingletonInstance()->LoadActorModelGeometryImpl(&host.load, &model, "/m/"));
    const std::unique_ptr<VOLMActor::Actor> first(VOLMActor::ActorManager::GetSingletonInstance()->CreateActorInstanceImpl(
        &host.creator, &model, 2, 2));
    const std::unique_ptr<VOLMActor::Actor> second = Create(model);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetGraphicObject(1)->GetGeometric(), host.load.objects["Mesh_Arm"].Get());
    EXPECT_EQ(second->GetGraphicObject(1)->GetGeometric(), host.load.objects["Mesh_Arm"].Get());
    EXPECT_EQ(host.load.objects["Mesh_Arm"]->GetRefCount(), 4) << "loader, model and two actors";
    EXPECT_EQ(VOLMActor::ActorManager::GetSingletonInstanceFast(), VOLMActor::ActorManager::GetSingletonInstance());
}

} // namespace
