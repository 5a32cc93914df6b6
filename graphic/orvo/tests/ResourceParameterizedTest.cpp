/*
 * Exercises a resource class whose parameter list is static, one for all instances, while the
 * values live in each instance's own members. The tests make several instances side by side and
 * follow what is shared and what is not through definition, cloning, unregistration and
 * destruction. Because the list outlives a single test, its size is compared with a count taken in
 * the same test and not with a fixed number.
 */
#include "ParameterTestSupport.h"

namespace orvo_test {
namespace {

using orvo::ParameterList;

TEST_F(ParameterFixture, SecondInstanceBindsItsOwnParametersWithoutGrowingTheList)
{
    auto first = Make();
    const uint32_t count = TestResource::ms_parameterList.GetParamNb();
    EXPECT_EQ(first->m_createdCount, 1); // OnCreate ran once

    auto second = Make();
    EXPECT_EQ(TestResource::ms_parameterList.GetParamNb(), count);
    EXPECT_EQ(second->m_s32.Get(), 7);
    EXPECT_EQ(second->m_s32.GetParameterOffset(), first->m_s32.GetParameterOffset());
    EXPECT_EQ(second->m_material.m_emitted.GetParameterOffset(), first->m_material.m_emitted.GetParameterOffset());

    // Offsets are real member offsets: the list leads back to each instance's own member.
    for (uint32_t index = 0; index < count; ++index) {
        // The entry's offset is applied to the instance passed in, so the result must lie within
        // second and outside first. An offset taken from the wrong base would fail one of the two
        // checks.
        orvo::Parameter* own = TestResource::ms_parameterList.GetParameter(index, second.Get());
        EXPECT_TRUE(second->IsParameterInInstance(own));
        EXPECT_FALSE(first->IsParameterInInstance(own));
    }
    // Definition notifies nobody.
    EXPECT_EQ(first->m_modifiedCount, 0);
    EXPECT_EQ(second->m_modifiedCount, 0);
}

TEST_F(ParameterFixture, CloneParametersCopiesSilently)
{
    auto source = Make();
    auto target = Make();
    oxa::ColorPacked pointed(0x01020304u);
    oxa::ColorPacked targetPointed(0x0A0B0C0Du);
    source->m_s32.Set(-5);
    source->m_s32_3.Set(4, 5, 6);
    source->m_f32_3.Set(7, 8, 9);
    source->m_matrix.Set(oxa::Matrix44::Zero);
    source->m_colorF32.Set(0.0f, 0.1f, 0.2f, 0.3f);
    source->m_cull.Set(orvo::CULLMODE_CCW);
    source->m_flag.Set(false);
    source->m_colorPtr.Set(&pointed);
    source->m_material.m_alpha.Set(0.25f);
    // The target gets an address of its own, so that a pointer left alone can be told from one
    // copied from the source or reset to null.
    target->m_colorPtr.Set(&targetPointed);

    Recorder<const int32_t&> slot;
    slot.Connect(target->m_s32.m_signal);
    // This parameter has a listener and is marked critical before the clone, yet its new value -5
    // must arrive with both the slot count and the modified count still at zero.
    target->m_s32.SetCritical();

    source->CloneParameters(target.Get(), orvo::CLONE_DEEP);

    EXPECT_EQ(target->m_s32.Get(), -5);
    int32_t components[3];
    target->m_s32_3.GetData(components);
    EXPECT_EQ(components[0], 4);
    EXPECT_EQ(components[2], 6);
    EXPECT_EQ(target->m_f32_3.Get().z, 9.0f);
    EXPECT_EQ(target->m_matrix.Get(), oxa::Matrix44::Zero);
    oxa::Color color;
    target->m_colorF32.GetData(color);
    EXPECT_EQ(color, oxa::Color(0.0f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(target->m_cull.Get(), uint32_t(orvo::CULLMODE_CCW));
    EXPECT_FALSE(target->m_flag.Get());
    EXPECT_EQ(target->m_colorPtr.Get(), &targetPointed); // pointers are never cloned
    float alpha = 0;
    target->m_material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 0.25f);

    EXPECT_EQ(slot.m_count, 0);
    EXPECT_EQ(target->m_modifiedCount, 0);
}

TEST_F(ParameterFixture, UnregisterClearsTheListAndRegistrationFillsItAnew)
{
    orvo::ResourceParameterizedFactory::Init();
    TestResource::Register(true);
    oxa::RefPtr<TestResource> first(static_cast<TestResource*>(orvo::ResourceParameterizedFactory::Create(TestResource::kClassID)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_createdCount, 1);
    // The ids are noted in list order, so the later comparison also fails if the list is refilled
    // in another order.
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < TestResource::ms_parameterList.GetParamNb(); ++i)
        ids.push_back(TestResource::ms_parameterList.GetParameterEntry(i)->m_id);

    TestResource::Unregister();
    EXPECT_EQ(TestResource::ms_parameterList.GetParamNb(), 0u);
    EXPECT_FALSE(TestResource::ms_parameterList.IsInitialized());
    EXPECT_EQ(first->m_s32.Get(), 7); // live instances keep their parameters

    TestResource::Register(true);
    auto second = Make();
    std::vector<uint32_t> again;
    for (uint32_t i = 0; i < TestResource::ms_parameterList.GetParamNb(); ++i)
        again.push_back(TestResource::ms_parameterList.GetParameterEntry(i)->m_id);
    EXPECT_EQ(again, ids);
    // Empties the static list again before the factory shuts down, so nothing registered here is
    // left in it.
    TestResource::Unregister();
    orvo::ResourceParameterizedFactory::Shutdown();
}

TEST_F(ParameterFixture, DestroyedResourceLeavesItsEventSlotsUnconnected)
{
    struct Listener {
        void OnEvent(orvo::EnumEvent, const void*, void*) {}
    } listener;
    // The slot is declared outside the inner scope so that it outlives the resource, whose
    // destruction must break the connection from its side.
    orvo::ResourceParameterized::EventSignal::Descriptor::FunctionMember<Listener> slot(&listener, &Listener::OnEvent);
    {
        auto resource = Make();
        resource->m_signal.Connect(slot);
        EXPECT_TRUE(slot.IsConnected());
    }
    EXPECT_FALSE(slot.IsConnected());
}

} // namespace
} // namespace orvo_test
