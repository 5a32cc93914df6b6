/*
 * Checks what happens around a change of a parameter: which operations announce on m_signal, in
 * which order the slots run, and when the owning resource hears through OnParameterModified.
 * Parameters are either members of a TestResource, bound to it by DefineParameter, or
 * free-standing objects without an owner. Recorders connected to the signals count the calls and
 * write their names into the shared CallLog, where the resource writes "owner", so one comparison
 * shows the order. Only parameters marked critical reach the owner, and copying, assigning or
 * writing through Get stays silent.
 */
#include "ParameterTestSupport.h"

#include <functional>

namespace orvo_test {
namespace {

// One row per parameter kind: a way to set it (to a value that may equal
// the current one) and a way to read it.
struct ChangeCase {
    const char* name;
    std::function<void(TestResource&)> connect;
    std::function<void(TestResource&)> set;
    std::function<void(TestResource&)> read;
    // Hands the member out as its base class, so that SetCritical can be called the same way for
    // each kind.
    std::function<orvo::Parameter&(TestResource&)> parameter;
    std::function<int()> count;
};

// Each row gets a resource of its own and goes through the same steps: read, set twice, mark
// critical, set once more.
TEST_F(ParameterFixture, EverySetAnnouncesAndOnlyCriticalParametersTellTheOwner)
{
    // Static storage lets the captureless lambdas in the table name these recorders and the
    // pointed colour. Each recorder's type has to match the argument type of the signal it is
    // connected to.
    static Recorder<const int32_t&> s32("slot");
    static Recorder<const int32_t*> s32_3("slot");
    static Recorder<const oxa::Matrix44&> matrix("slot");
    static Recorder<const oxa::ColorPacked&> color("slot");
    static Recorder<const uint32_t&> cull("slot");
    static Recorder<const bool&> flag("slot");
    static Recorder<oxa::ColorPacked* const&> pointer("slot");
    static oxa::ColorPacked pointed;

    // Some rows set what the parameter already holds: the flag is defined as true and the matrix
    // as identity, so even their first set changes nothing and must still announce. The read
    // column also covers accessors other than Get, such as NeedsBlending.
    const ChangeCase cases[] = {
        {"S32", [](TestResource& r) { s32.Connect(r.m_s32.m_signal); }, [](TestResource& r) { r.m_s32 = 3; },
         [](TestResource& r) { (void)r.m_s32.Get(); }, [](TestResource& r) -> orvo::Parameter& { return r.m_s32; },
         [] { return s32.m_count; }},
        {"S32_3", [](TestResource& r) { s32_3.Connect(r.m_s32_3.m_signal); },
         [](TestResource& r) { r.m_s32_3.Set(1, 1, 1); },
         [](TestResource& r) {
             int32_t a, b, c;
             r.m_s32_3.Get(a, b, c);
         },
         [](TestResource& r) -> orvo::Parameter& { return r.m_s32_3; }, [] { return s32_3.m_count; }},
        {"F32_4x4", [](TestResource& r) { matrix.Connect(r.m_matrix.m_signal); },
         [](TestResource& r) { r.m_matrix.SetM44(oxa::Matrix44::Identity); },
         [](TestResource& r) { (void)r.m_matrix.GetDefaultValue(); },
         [](TestResource& r) -> orvo::Parameter& { return r.m_matrix; }, [] { return matrix.m_count; }},
        {"COLOR_U32", [](TestResource& r) { color.Connect(r.m_colorU32.m_signal); },
         [](TestResource& r) { r.m_colorU32.Set(0x10203040u); },
         [](TestResource& r) { (void)r.m_colorU32.NeedsBlending(); },
         [](TestResource& r) -> orvo::Parameter& { return r.m_colorU32; }, [] { return color.m_count; }},
        {"ENUM", [](TestResource& r) { cull.Connect(r.m_cull.m_signal); },
         [](TestResource& r) { r.m_cull = "CULLMODE_NONE"; }, [](TestResource& r) { (void)r.m_cull.Get(); },
         [](TestResource& r) -> orvo::Parameter& { return r.m_cull; }, [] { return cull.m_count; }},
        {"BOOL", [](TestResource& r) { flag.Connect(r.m_flag.m_signal); }, [](TestResource& r) { r.m_flag = true; },
         [](TestResource& r) { (void)r.m_flag.Get(); }, [](TestResource& r) -> orvo::Parameter& { return r.m_flag; },
         [] { return flag.m_count; }},
        {"COLOR_U32_PTR", [](TestResource& r) { pointer.Connect(r.m_colorPtr.m_signal); },
         [](TestResource& r) { r.m_colorPtr.Set(&pointed); }, [](TestResource& r) { (void)r.m_colorPtr.Get(); },
         [](TestResource& r) -> orvo::Parameter& { return r.m_colorPtr; }, [] { return pointer.m_count; }},
    };

    for (const ChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto resource = Make();
        test.connect(*resource);
        // The recorders outlive the pass, so the checks compare against this starting count
        // instead of zero.
        const int before = test.count();

        test.read(*resource);
        EXPECT_EQ(test.count(), before) << "a read announced";

        test.set(*resource);
        test.set(*resource); // the same value again
        // Two sets give two announcements although the second brings no new value. The owner's
        // count stays 0 because the parameter is not critical yet.
        EXPECT_EQ(test.count(), before + 2);
        EXPECT_EQ(resource->m_modifiedCount, 0);

        // Drops the "slot" entries of the two sets above, which would otherwise stand in front of
        // the pair compared below.
        CallLog().clear();
        test.parameter(*resource).SetCritical();
        test.set(*resource);
        EXPECT_EQ(resource->m_modifiedCount, 1);
        EXPECT_EQ(CallLog(), (std::vector<std::string>{"slot", "owner"})) << "the owner hears after the slots";
    }
}

// The critical flag alone must not lead to a call on an owner: this parameter was never defined
// for one, which its offset of 0 shows.
TEST_F(ParameterFixture, UnboundCriticalParameterAnnouncesToSlotsOnly)
{
    orvo::F32 parameter;
    Recorder<const float&> slot;
    slot.Connect(parameter.m_signal);
    parameter.SetCritical();
    parameter.Set(2.5f);
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(slot.m_last, 2.5f);
    EXPECT_EQ(parameter.GetParameterOffset(), 0u);
}

// Connecting first, second, third gives the log third, second, first. The third slot disconnects
// during its own call, and the walk must still reach the other two.
TEST_F(ParameterFixture, SlotsRunLatestFirstAndMayDisconnectThemselves)
{
    orvo::S32 parameter;
    Recorder<const int32_t&> first("first");
    Recorder<const int32_t&> second("second");
    Recorder<const int32_t&> third("third");
    first.Connect(parameter.m_signal);
    second.Connect(parameter.m_signal);
    third.Connect(parameter.m_signal);
    third.m_disconnectOnCall = true;

    parameter.Set(1);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"third", "second", "first"}));
    parameter.Set(2);
    // After two sets the third recorder has heard one and the first both, so the disconnection
    // took effect from the second set on.
    EXPECT_EQ(third.m_count, 1);
    EXPECT_EQ(first.m_count, 2);
    EXPECT_EQ(first.m_last, 2);
}

// The inner block ends the parameter's life while the recorder lives on, so the signal has to
// release its slots when it is destroyed.
TEST_F(ParameterFixture, DestroyedParameterLeavesItsSlotsUnconnected)
{
    Recorder<const int32_t*> slot;
    {
        orvo::S32_2 parameter;
        slot.Connect(parameter.m_signal);
        parameter.Set(3, 4);
        // An assertion that stops the test, because the next line reads through this pointer. It
        // points at the parameter's components and is used only while the parameter lives.
        ASSERT_NE(slot.m_last, nullptr);
        EXPECT_EQ(slot.m_last[1], 4); // the slots get the first of the components
    }
    EXPECT_FALSE(slot.m_slot.IsConnected());
}

TEST_F(ParameterFixture, CopiesStartFreshWhileAssignmentTakesOwnerAndCriticalSilently)
{
    auto resource = Make();
    resource->m_f32_3.SetCritical();
    Recorder<const oxa::Vector3&> sourceSlot;
    sourceSlot.Connect(resource->m_f32_3.m_signal);

    // The copy takes the value, y = 2 from the default (1, 2, 3), but neither owner, critical flag
    // nor slots.
    orvo::F32_3 copy(resource->m_f32_3);
    EXPECT_EQ(copy.GetParameterOffset(), 0u);
    EXPECT_FALSE(copy.IsCritical());
    EXPECT_TRUE(copy.m_signal.IsEmpty());
    EXPECT_EQ(copy.Get().y, 2.0f);

    orvo::F32_3 assigned;
    Recorder<const oxa::Vector3&> ownSlot;
    ownSlot.Connect(assigned.m_signal);
    // Assignment takes over the owner and the critical flag, yet announces to nobody. The object
    // is no member of the resource, but its later Set raises the resource's count to 1.
    assigned = resource->m_f32_3;
    EXPECT_EQ(ownSlot.m_count, 0);
    EXPECT_TRUE(assigned.IsCritical());
    EXPECT_EQ(resource->m_modifiedCount, 0);
    assigned.Set(0, 0, 0);
    EXPECT_EQ(ownSlot.m_count, 1); // keeps its own slots
    EXPECT_EQ(sourceSlot.m_count, 0);
    EXPECT_EQ(resource->m_modifiedCount, 1);

    // The enumerations' copy keeps the owner and the critical flag.
    resource->m_cull.SetCritical();
    // Unlike the F32_3 copy above, this one is still tied to the resource, so setting it moves the
    // modified count from 1 to 2.
    orvo::CULLMODE enumCopy(resource->m_cull);
    EXPECT_TRUE(enumCopy.m_signal.IsEmpty());
    enumCopy.Set(orvo::CULLMODE_NONE);
    EXPECT_EQ(resource->m_modifiedCount, 2);
    // A boolean built from another starts unbound.
    orvo::BOOL flagCopy(resource->m_flag);
    EXPECT_EQ(flagCopy.GetParameterOffset(), 0u);
    EXPECT_TRUE(flagCopy.Get());
}

// Get hands out a writable reference that bypasses Set. Code that needs the slots to hear of a
// change has to go through Set.
TEST_F(ParameterFixture, WritingThroughGetChangesTheValueSilently)
{
    orvo::F32_3 parameter(1, 2, 3);
    Recorder<const oxa::Vector3&> slot;
    slot.Connect(parameter.m_signal);
    parameter.Get().x = 10.0f;
    EXPECT_EQ(slot.m_count, 0);
    float x, y, z;
    parameter.Get(x, y, z);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(ParameterFixture, MatrixParameterFollowsAnotherMatrixSignal)
{
    orvo::F32_4x4 leader(oxa::Matrix44::Identity);
    orvo::F32_4x4 follower(oxa::Matrix44::Zero);
    // Binds the follower and its SetM44 as a slot, so the matrix the leader announces becomes the
    // argument of the setter.
    oxa::DescArg1<void, const oxa::Matrix44&>::FunctionMember<orvo::F32_4x4> link(&follower, &orvo::F32_4x4::SetM44);
    leader.m_signal.Connect(link);
    // The leader already holds the identity. The follower leaves zero only because a set announces
    // even an unchanged value.
    leader.Set(oxa::Matrix44::Identity);
    EXPECT_EQ(follower.Get(), oxa::Matrix44::Identity);
}

} // namespace
} // namespace orvo_test

namespace orvo_test {
namespace {

TEST_F(ParameterFixture, PointerParameterIsResetByDefinitionAndAnnouncesNull)
{
    oxa::Color elsewhere(0.5f, 0.5f, 0.5f, 1.0f);
    orvo::COLOR_F32_4_PTR pointer(&elsewhere);
    EXPECT_EQ(pointer.Get(), &elsewhere);

    auto resource = Make();
    oxa::ColorPacked held(0x01020304u);
    resource->m_colorPtr.Set(&held);
    // Defining the parameter again drops the pointer to held. The constructor has already marked
    // the class list initialized, and the lookup of id 99 finds nothing.
    resource->m_colorPtr.DefineParameter(resource.Get(), "again", 99, orvo::Parameter::PERSISTENCE_PERSISTENT);
    EXPECT_EQ(resource->m_colorPtr.Get(), nullptr);
    EXPECT_EQ(TestResource::ms_parameterList.GetParameterFromId(99, resource.Get()), nullptr);

    Recorder<oxa::ColorPacked* const&> slot;
    slot.Connect(resource->m_colorPtr.m_signal);
    oxa::ColorPacked packed;
    resource->m_colorPtr.Set(&packed);
    resource->m_colorPtr.SetCritical();
    // Null is announced like another pointer value: the slot has heard two sets, the owner only
    // this one, since the parameter became critical after the first.
    resource->m_colorPtr.Set(nullptr);
    EXPECT_EQ(slot.m_count, 2);
    EXPECT_EQ(slot.m_last, nullptr);
    EXPECT_EQ(resource->m_modifiedCount, 1);
}

} // namespace
} // namespace orvo_test
