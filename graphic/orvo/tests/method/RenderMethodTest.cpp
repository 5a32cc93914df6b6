/*
 * Checks how render methods get and give back their group numbers, using a small method class made
 * through the resource factory. The manager is a singleton shared by the whole process, so the
 * fixture clears it before and after each test, and the expected numbers start from 0. Methods are
 * held by reference-counted pointers, and dropping the last reference is what frees a number.
 * Dispatchers that log their calls show what the manager announces, while other tests follow
 * cloning and the default method.
 */
#include "../TestParameterized.h"
#include "RenderingFixture.h"

#include <orvo/RenderMethod.h>
#include <orvo/RenderMethodManager.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <utility>

namespace orvo_test {
namespace {

class TestMethod : public TestParameterized<TestMethod, orvo::RenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x7E570042u;

    static void Register()
    {
        // The factory is handed Create as a callback, so Make can build a TestMethod from the
        // class ID alone.
        orvo::ResourceParameterizedFactory::Register(kClassID, "TestMethod", &Create, false, 0);
    }

    TestMethod()
    {
        // The parameter list is a static of the class, shared by its instances, so the flag is set
        // only once the definitions are in place.
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }

    void CreateSceneManagers(orvo::RenderGroup*) override {}
    void Render(orvo::RenderGroup*, orvo::RenderGroup*) override {}
    void Render(orvo::RenderGroup*, orvo::RenderTask*) override {}

    orvo::F32 m_weight;


protected:
    void DefineParameters() override
    {
        m_weight.DefineParameter(this, "weight", 1, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                 orvo::Parameter::GUITYPE_DEFAULT, 1.0f, 0.0f, 10.0f);
    }
};

// Logs what the manager tells it.
class LoggedDispatcher : public orvo::RenderMethodManager::Dispatcher {
public:
    // Each entry pairs true for an added method, or false for a removed one, with its index, so
    // one vector records the order across both kinds of call.
    void AddRenderGroup(uint32_t index, orvo::RenderMethod*) override { m_log.emplace_back(true, index); }
    void RemoveRenderGroup(uint32_t index) override { m_log.emplace_back(false, index); }

    std::vector<std::pair<bool, uint32_t>> m_log;
};

class RenderMethodTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        // Methods left by earlier code would shift the numbering, so the manager is emptied before
        // the class is registered.
        Manager().Clear();
        TestMethod::Register();
    }
    void TearDown() override
    {
        // The test body's own pointers are gone by now. Clear drops the default method the manager
        // may still hold, before the class and its parameter list are taken away.
        Manager().Clear();
        orvo::ResourceParameterizedFactory::Unregister(TestMethod::kClassID);
        // Being static, the list outlives the instances and would carry over into the next test.
        TestMethod::ms_parameterList.ClearParameterList();
        RenderingFixture::TearDown();
    }
    static orvo::RenderMethodManager& Manager() { return *orvo::RenderMethodManager::GetInstance(); }
    static oxa::RefPtr<orvo::RenderMethod> Make()
    {
        // Going through the factory is what gives the method a number; a plain new leaves it at
        // kNoIndex. The cast is unchecked and relies on SetUp having registered the class.
        return static_cast<orvo::RenderMethod*>(orvo::ResourceParameterizedFactory::Create(TestMethod::kClassID));
    }
};

using Event = std::pair<bool, uint32_t>;

TEST_F(RenderMethodTest, NumbersAreStableAndFreedOnesAreReusedLastFirst)
{
    oxa::RefPtr<orvo::RenderMethod> methods[3] = {Make(), Make(), Make()};
    EXPECT_EQ(methods[0]->GetGroupIndex(), 0u);
    EXPECT_EQ(methods[1]->GetGroupIndex(), 1u);
    EXPECT_EQ(methods[2]->GetGroupIndex(), 2u);

    methods[1].Reset();
    oxa::RefPtr<orvo::RenderMethod> again = Make();
    EXPECT_EQ(again->GetGroupIndex(), 1u);

    // Numbers 2 and then 1 are given back, so 1 is on top when the next methods ask: `first` gets
    // 1 and `second` gets 2. The slot count stays at 3 because freed slots are filled before new
    // ones are added.
    methods[2].Reset();
    again.Reset();
    oxa::RefPtr<orvo::RenderMethod> first = Make();
    oxa::RefPtr<orvo::RenderMethod> second = Make();
    EXPECT_EQ(first->GetGroupIndex(), 1u);
    EXPECT_EQ(second->GetGroupIndex(), 2u);
    EXPECT_EQ(Manager().GetSlotCount(), 3u);
}

TEST_F(RenderMethodTest, DispatchersHearOfEveryMethodEvenLate)
{
    LoggedDispatcher early;
    Manager().AddDispatcher(&early);
    oxa::RefPtr<orvo::RenderMethod> methods[3] = {Make(), Make(), Make()};
    methods[1].Reset();
    EXPECT_EQ(early.m_log, (std::vector<Event>{{true, 0}, {true, 1}, {true, 2}, {false, 1}}));

    LoggedDispatcher late;
    // A late dispatcher is told at once of the methods alive at that moment. Slot 1 is free, so it
    // hears of 0 and 2 and gets no removal for 1.
    Manager().AddDispatcher(&late);
    EXPECT_EQ(late.m_log, (std::vector<Event>{{true, 0}, {true, 2}}));

    LoggedDispatcher third;
    Manager().AddDispatcher(&third);
    // Removal moves the last dispatcher into the gap: early, late, third becomes third, late. A
    // dispatcher's position is therefore not stable across removals.
    Manager().RemoveDispatcher(&early);
    ASSERT_EQ(Manager().GetDispatcherCount(), 2u);
    EXPECT_EQ(Manager().GetDispatcher(0), &third);
    EXPECT_EQ(Manager().GetDispatcher(1), &late);
    // Dispatchers leave before they die, as a camera's does.
    Manager().RemoveDispatcher(&late);
    // `methods` was declared before `late` and `third`, so it is destroyed after them, and its
    // releases would reach any dispatcher still listed.
    Manager().RemoveDispatcher(&third);
}

TEST_F(RenderMethodTest, OnlyRegisteredMethodsGiveTheirNumberBack)
{
    oxa::RefPtr<orvo::RenderMethod> loose = new TestMethod; // not made by the factory
    EXPECT_EQ(loose->GetGroupIndex(), orvo::RenderMethod::kNoIndex);
    oxa::RefPtr<orvo::RenderMethod> registered = Make();
    // The loose method has no number to return. Slot 0 must still belong to `registered`.
    loose.Reset();
    EXPECT_EQ(Manager().GetRenderMethod(0), registered.Get());

    // A deep copy has a number of its own and the parameters of its source.
    static_cast<TestMethod*>(registered.Get())->m_weight.Set(4.0f);
    // The weight 4 is none of the values given when the parameter was defined, so reading it from
    // the copy shows it came from the source.
    oxa::RefPtr<orvo::RenderMethod> copy = static_cast<orvo::RenderMethod*>(registered->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(copy->GetGroupIndex(), 1u);
    float weight = 0.0f;
    static_cast<TestMethod*>(copy.Get())->m_weight.GetData(weight);
    EXPECT_EQ(weight, 4.0f);
    EXPECT_EQ(registered->Clone(orvo::CLONE_SHARED), registered.Get());
    // The value 3 matches no clone type handled here, and the result is null rather than a
    // fallback copy.
    EXPECT_EQ(registered->Clone(static_cast<orvo::EnumCloneType>(3)), nullptr);

    // Each number goes back once: the next two methods get 1 and then a new 2.
    copy.Reset();
    oxa::RefPtr<orvo::RenderMethod> next = Make();
    oxa::RefPtr<orvo::RenderMethod> after = Make();
    EXPECT_EQ(next->GetGroupIndex(), 1u);
    EXPECT_EQ(after->GetGroupIndex(), 2u);
}

TEST_F(RenderMethodTest, TheDefaultMethodIsHeldUntilClear)
{
    oxa::RefPtr<orvo::RenderMethod> method = Make();
    orvo::RenderMethod* raw = method.Get();
    Manager().SetDefaultRenderMethod(raw);
    // From here the manager's reference is the one keeping the method alive, so `raw` stays valid
    // only until Clear.
    method.Reset();
    EXPECT_EQ(Manager().GetDefaultRenderMethod(), raw);
    EXPECT_EQ(Manager().GetRenderMethod(0), raw);
    Manager().Clear();
    EXPECT_EQ(Manager().GetDefaultRenderMethod(), nullptr);
    EXPECT_EQ(Manager().GetSlotCount(), 0u);
    // After a Clear numbering starts again.
    oxa::RefPtr<orvo::RenderMethod> first = Make();
    oxa::RefPtr<orvo::RenderMethod> second = Make();
    EXPECT_EQ(first->GetGroupIndex(), 0u);
    EXPECT_EQ(second->GetGroupIndex(), 1u);
}

} // namespace
} // namespace orvo_test
