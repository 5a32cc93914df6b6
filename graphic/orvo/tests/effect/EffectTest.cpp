/*
 * Checks how an effect clones itself and when a changed parameter reaches the effect and its
 * listeners. The fixture registers the test effect's class with the factory before the test body
 * runs and removes it afterwards, so the effect is made and cloned while its class is known.
 */
#include "../RenderingFixture.h"
#include "EffectTestSupport.h"

#include <orvo/CompileInfo.h>

#include <vector>

namespace orvo_test {
namespace {

class EffectTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        // Set-up and tear-down mirror each other: the class is registered after the base fixture
        // is up and removed before it goes down.
        RenderingFixture::SetUp();
        TestEffect::Register();
    }
    void TearDown() override
    {
        TestEffect::Unregister();
        RenderingFixture::TearDown();
    }
};

struct Heard {
    orvo::EnumEvent event;
    const void* source;
    void* data;
};

class Listener {
public:
    void OnEvent(orvo::EnumEvent event, const void* source, void* data) { m_heard.push_back({event, source, data}); }
    std::vector<Heard> m_heard;
};

TEST_F(EffectTest, ClonesShareOrCopyThroughTheFactory)
{
    oxa::RefPtr<TestEffect> effect = TestEffect::Make();
    effect->m_weight.Set(4.0f);
    EXPECT_STREQ(effect->GetClassName(), "orvo::Effect");

    // The shared clone is the effect itself, so the result is just compared. The deep clone below
    // is a new object and goes into a RefPtr that releases it.
    EXPECT_EQ(effect->Clone(orvo::CLONE_SHARED), effect.Get());

    oxa::RefPtr<orvo::Resource> deep = effect->Clone(orvo::CLONE_DEEP);
    ASSERT_NE(deep.Get(), nullptr);
    ASSERT_NE(deep.Get(), effect.Get());
    auto* copy = static_cast<TestEffect*>(deep.Get());
    EXPECT_EQ(copy->GetClassID(), TestEffect::kClassID);
    float weight = 0.0f;
    copy->m_weight.GetData(weight);
    EXPECT_FLOAT_EQ(weight, 4.0f);

    EXPECT_EQ(effect->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST_F(EffectTest, OnlyACriticalParameterDirtiesTheEffectAndTellsItsListeners)
{
    oxa::RefPtr<TestEffect> effect = TestEffect::Make();
    // Starts from a clean effect, so that NeedsCompile later reports the parameter change alone.
    effect->SetClean();
    Listener listener;
    using EventSlot = oxa::DescArg3<void, orvo::EnumEvent, const void*, void*>::FunctionMember<Listener>;
    EventSlot slot(&listener, &Listener::OnEvent);
    effect->m_signal.Connect(slot);

    effect->m_weight.Set(2.0f);
    EXPECT_FALSE(effect->NeedsCompile());
    EXPECT_TRUE(listener.m_heard.empty());

    // The same parameter now counts: going from 2 to 3 dirties the effect and sends one event. The
    // total of one also shows that SetCritical itself announced nothing.
    effect->m_weight.SetCritical();
    effect->m_weight.Set(3.0f);
    EXPECT_TRUE(effect->NeedsCompile());
    ASSERT_EQ(listener.m_heard.size(), 1u);
    EXPECT_EQ(listener.m_heard[0].event, orvo::EVENT_EFFECT_PARAMETER_MODIFIED);
    EXPECT_EQ(listener.m_heard[0].source, effect.Get());
    EXPECT_EQ(listener.m_heard[0].data, nullptr);
}

} // namespace
} // namespace orvo_test
