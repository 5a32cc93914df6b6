#include "InputFixture.h"

#include <input/InputCatalog.h>
#include <input/InputControl.h>
#include <input/InputEvaluators.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace input::test {
namespace {

class CatalogWalkTest : public InputTest {
protected:
    // Random catalogs walked frame by frame against the plain walk. Without
    // the caller's code (callbacks, classes of its own), which makes the
    // walk check every entry from there on, the walk keeps to its unchecked
    // path; with every binding given a control, too, it reads their values
    // without asking whether there is one.
    enum class Catalogs { kWithCallerCode, kBuiltIn, kBuiltInEveryBindingBound };
    void WalkRandomFrames(Catalogs catalogs);
};

// A class of a caller's own that carries a built-in code: the walk must call
// its Evaluate, not the built-in kind's.
class Doubling : public CInputEvaluatorReference {
public:
    void Evaluate(uint32_t time) override
    {
        if (m_child)
            SaveState(time, !m_child->m_active, m_child->m_value * 2.0f);
        else
            SaveState(time, true, m_value + 1.0f);
    }
};

const uint32_t kKinds[] = {
    kInputEvaluatorNot,     kInputEvaluatorReference, kInputEvaluatorLessThan, kInputEvaluatorMoreThan,
    kInputEvaluatorShorterThan, kInputEvaluatorLongerThan, kInputEvaluatorDigital, kInputEvaluatorEqual,
    kInputEvaluatorMinimum, kInputEvaluatorMaximum,   kInputEvaluatorAnd,      kInputEvaluatorOr,
    kInputEvaluatorXor,     kInputEvaluatorBinding,   kInputEvaluatorCursor,   kInputEvaluatorSequence,
    kInputEvaluatorRepeat,
};

int g_walkCallbacks[2] = {0, 0};
void CountOnSide0(CInputEvaluator*) { ++g_walkCallbacks[0]; }
void CountOnSide1(CInputEvaluator*) { ++g_walkCallbacks[1]; }

// Two catalogs built and changed alike from one random script: `model` is
// walked as the catalog always walked, one virtual call per evaluator in
// order; `walked` by its own `Update`.
struct Twins {
    CInputCatalog model;
    CInputCatalog walked;
    std::mt19937 random{138};
    bool withCallerCode = true;
    bool everyBindingBound = false;

    float Pick()
    {
        static const float specials[] = {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.02f,
                                         std::numeric_limits<float>::quiet_NaN()};
        return random() % 2 ? specials[random() % std::size(specials)]
                            : std::uniform_real_distribution<float>(-2.0f, 2.0f)(random);
    }

    // An evaluator of either catalog by index, or null (about one in eight).
    CInputEvaluator* Member(const CInputCatalog& catalog, uint32_t pick) const
    {
        const std::size_t count = catalog.Evaluators().size();
        if (count == 0 || pick % 8 == 0)
            return nullptr;
        return catalog.Evaluators()[pick % count];
    }

    // Applies the same random change to the evaluator at `index` of both.
    void Wire(std::size_t index, const std::vector<CInputControl*>& controls)
    {
        const uint32_t picks[4] = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                                   static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
        const float values[4] = {Pick(), Pick(), Pick(), Pick()};
        for (CInputCatalog* catalog : {&model, &walked}) {
            CInputEvaluator* evaluator = catalog->Evaluators()[index];
            const uint32_t type = evaluator->m_type;
            evaluator->m_inactiveValue = picks[3] % 4 == 0 ? values[3] : 0.0f;
            if (type == kInputEvaluatorBinding) {
                auto* binding = static_cast<CInputEvaluatorBinding*>(evaluator);
                const bool unbound = picks[0] % 6 == 0 && !everyBindingBound;
                binding->SetControl(unbound ? nullptr : controls[picks[0] % controls.size()]);
                binding->m_scale = values[0];
            } else if (type == kInputEvaluatorSequence) {
                auto* sequence = static_cast<CInputEvaluatorSequence*>(evaluator);
                sequence->m_steps.clear();
                for (uint32_t step = 0; step < picks[0] % 5; ++step)
                    sequence->m_steps.push_back(Member(*catalog, picks[1] + step * 7919u));
            } else if (type & kInputFamilyTwoChildren) {
                auto* parent = static_cast<CInputEvaluatorTwoChildren*>(evaluator);
                parent->m_child1 = Member(*catalog, picks[0]);
                parent->m_child2 = Member(*catalog, picks[1]);
                parent->m_scale1 = values[0];
                parent->m_scale2 = values[1];
            } else {
                auto* parent = static_cast<CInputEvaluatorOneChild*>(evaluator);
                parent->m_child = Member(*catalog, picks[0]);
                parent->m_scale = values[0];
                if (type & kInputFamilyComparison)
                    static_cast<CInputEvaluatorComparison*>(evaluator)->m_threshold = values[1];
                if (type == kInputEvaluatorRepeat) {
                    auto* repeat = static_cast<CInputEvaluatorRepeat*>(evaluator);
                    repeat->m_onTime = std::fabs(values[1]) * 0.1f;
                    repeat->m_offTime = std::fabs(values[2]) * 0.1f;
                }
            }
        }
    }

    // Creates the same random evaluator at the end of both, through the
    // catalog or (a class of a caller's own) made here and added to it.
    void Add(const std::vector<CInputControl*>& controls)
    {
        const bool own = random() % 16 == 0 && withCallerCode;
        const uint32_t kind = kKinds[random() % std::size(kKinds)];
        const bool counted = random() % 4 == 0 && withCallerCode;
        int side = 0;
        for (CInputCatalog* catalog : {&model, &walked}) {
            CInputEvaluator* evaluator = nullptr;
            if (own) {
                evaluator = catalog->AddEvaluator(std::make_unique<Doubling>());
            } else {
                evaluator = catalog->CreateEvaluator(kind, 0, nullptr);
            }
            if (counted)
                evaluator->AddCallback(side == 0 ? CountOnSide0 : CountOnSide1);
            ++side;
        }
        Wire(model.Evaluators().size() - 1, controls);
    }

    // After a device made its controls again (the new ones often where the
    // old ones were): every binding of both points at the control of the
    // same index in `now`.
    void Rebind(const std::vector<CInputControl*>& before, const std::vector<CInputControl*>& now)
    {
        for (CInputCatalog* catalog : {&model, &walked}) {
            for (CInputEvaluator* evaluator : catalog->Evaluators()) {
                if (evaluator->m_type != kInputEvaluatorBinding)
                    continue;
                auto* binding = static_cast<CInputEvaluatorBinding*>(evaluator);
                const auto found = std::find(before.begin(), before.end(), binding->GetControl());
                if (found != before.end())
                    binding->SetControl(now[found - before.begin()]);
            }
        }
    }

    void ExpectSame(uint32_t frame) const
    {
        ASSERT_EQ(model.Evaluators().size(), walked.Evaluators().size());
        ASSERT_EQ(g_walkCallbacks[0], g_walkCallbacks[1]) << "frame " << frame;
        for (std::size_t i = 0; i < model.Evaluators().size(); ++i) {
            const CInputEvaluator& a = *model.Evaluators()[i];
            const CInputEvaluator& b = *walked.Evaluators()[i];
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", evaluator " << i << " of type " << a.m_type);
            ASSERT_EQ(a.m_changed, b.m_changed);
            ASSERT_EQ(a.m_time, b.m_time);
            ASSERT_EQ(a.m_active, b.m_active);
            ASSERT_EQ(std::bit_cast<uint32_t>(a.m_value), std::bit_cast<uint32_t>(b.m_value));
            ASSERT_EQ(a.m_previousTime, b.m_previousTime);
            ASSERT_EQ(a.m_previousActive, b.m_previousActive);
            ASSERT_EQ(std::bit_cast<uint32_t>(a.m_previousValue), std::bit_cast<uint32_t>(b.m_previousValue));
            if (a.m_type == kInputEvaluatorSequence) {
                const auto& sa = static_cast<const CInputEvaluatorSequence&>(a);
                const auto& sb = static_cast<const CInputEvaluatorSequence&>(b);
                ASSERT_EQ(sa.m_position, sb.m_position);
                ASSERT_EQ(sa.m_armed, sb.m_armed);
            }
            if (a.m_type == kInputEvaluatorRepeat) {
                const auto& ra = static_cast<const CInputEvaluatorRepeat&>(a);
                const auto& rb = static_cast<const CInputEvaluatorRepeat&>(b);
                ASSERT_EQ(std::bit_cast<uint32_t>(ra.m_windowEnd), std::bit_cast<uint32_t>(rb.m_windowEnd));
                ASSERT_EQ(std::bit_cast<uint32_t>(ra.m_nextStart), std::bit_cast<uint32_t>(rb.m_nextStart));
            }
        }
    }
};

void CatalogWalkTest::WalkRandomFrames(Catalogs catalogs)
{
    // Random trees of every kind (children before and after their parents,
    // missing ones, cycles, sequences over anything), random samples and
    // times across the clock's wrap, and between frames the changes callers
    // make: members written, evaluators created, catalogs merged in, an
    // evaluator's state written directly. Every field of every evaluator and
    // every callback, frame by frame, as the plain walk gives them. (The list
    // reordered, too, and a device's controls made again under the
    // bindings.)
    TestInput& root = Root();
    Factory().ActivateAll();
    std::vector<CInputControl*> controls;
    for (uint32_t i = 0; i < Factory().GetControlCount(); ++i)
        controls.push_back(Factory().GetControl(i));
    g_walkCallbacks[0] = g_walkCallbacks[1] = 0;
    Twins twins;
    twins.withCallerCode = catalogs == Catalogs::kWithCallerCode;
    twins.everyBindingBound = catalogs == Catalogs::kBuiltInEveryBindingBound;
    std::mt19937& random = twins.random;
    for (uint32_t i = 0; i < 60; ++i)
        twins.Add(controls);
    for (std::size_t i = 0; i < twins.model.Evaluators().size(); ++i)
        twins.Wire(i, controls);

    uint32_t time = 0xFFFFF000u;
    for (uint32_t frame = 0; frame < 3000; ++frame) {
        for (uint32_t d = 0; d < 3; ++d) {
            std::vector<float> sample(TestFactory::Script()[d].controls.size());
            for (float& datum : sample)
                datum = random() % 3 == 0 ? twins.Pick() : static_cast<float>(random() % 2);
            Factory().Device(d)->Publish(sample);
        }
        root.Read(time);
        for (std::size_t i = 0; i < twins.model.Evaluators().size(); ++i)
            twins.model.Evaluators()[i]->Evaluate(time);
        twins.walked.Update(time);
        twins.ExpectSame(frame);
        if (HasFatalFailure())
            return;

        time += static_cast<uint32_t>(random() % 40);
        switch (random() % 16) {
        case 0: twins.Add(controls); break;
        case 1: twins.Wire(random() % twins.model.Evaluators().size(), controls); break;
        case 2: {
            const std::size_t index = random() % twins.model.Evaluators().size();
            const float value = twins.Pick();
            twins.model.Evaluators()[index]->m_value = value;
            twins.walked.Evaluators()[index]->m_value = value;
            break;
        }
        case 3:
            if (random() % 8 == 0) {
                CInputCatalog others[2];
                const uint32_t kind = kKinds[random() % std::size(kKinds)];
                for (CInputCatalog& other : others)
                    other.CreateEvaluator(kind, 0, "Merged");
                twins.model.Merge(others[0]);
                twins.walked.Merge(others[1]);
                twins.Wire(twins.model.Evaluators().size() - 1, controls);
            }
            break;
        case 4: {
            // Reordered: the walk follows the list's new order.
            const std::size_t a = random() % twins.model.Evaluators().size();
            const std::size_t b = random() % twins.model.Evaluators().size();
            twins.model.SwapEvaluators(a, b);
            twins.walked.SwapEvaluators(a, b);
            break;
        }
        case 5:
            if (random() % 8 == 0) {
                Factory().Device(random() % 3)->Detect();
                std::vector<CInputControl*> now;
                for (uint32_t i = 0; i < Factory().GetControlCount(); ++i)
                    now.push_back(Factory().GetControl(i));
                ASSERT_EQ(now.size(), controls.size());
                twins.Rebind(controls, now);
                controls = now;
            }
            break;
        default: break;
        }
    }
}

TEST_F(CatalogWalkTest, UpdateLeavesEveryEvaluatorAsOneVirtualCallEachInOrderForRandomCatalogs)
{
    WalkRandomFrames(Catalogs::kWithCallerCode);
}

TEST_F(CatalogWalkTest, UpdateLeavesEveryEvaluatorAsOneVirtualCallEachInOrderForRandomBuiltInCatalogsWithoutCallerCode)
{
    WalkRandomFrames(Catalogs::kBuiltIn);
}

TEST_F(CatalogWalkTest, UpdateLeavesEveryEvaluatorAsOneVirtualCallEachInOrderForRandomBuiltInCatalogsOfBoundBindings)
{
    WalkRandomFrames(Catalogs::kBuiltInEveryBindingBound);
}

TEST_F(CatalogWalkTest, LongRunsAcrossTheStorageOfTheirCatalogWalkAsThePlainWalk)
{
    // Runs of hundreds of one kind, which span several blocks of the
    // catalog's storage, one with an evaluator made by hand inside it, and
    // evaluators merged in from another catalog's storage.
    TestInput& root = Root();
    Factory().ActivateAll();
    std::vector<CInputControl*> controls;
    for (uint32_t i = 0; i < Factory().GetControlCount(); ++i)
        controls.push_back(Factory().GetControl(i));
    Twins twins;
    twins.withCallerCode = false;
    for (CInputCatalog* catalog : {&twins.model, &twins.walked}) {
        for (int i = 0; i < 300; ++i)
            catalog->CreateEvaluator(kInputEvaluatorBinding, 0, nullptr);
        for (int i = 0; i < 150; ++i)
            catalog->CreateEvaluator(kInputEvaluatorMoreThan, 0, nullptr);
        ASSERT_NE(catalog->AddEvaluator(std::make_unique<CInputEvaluatorMoreThan>()), nullptr);
        for (int i = 0; i < 150; ++i)
            catalog->CreateEvaluator(kInputEvaluatorMoreThan, 0, nullptr);
        CInputCatalog other;
        for (int i = 0; i < 100; ++i)
            other.CreateEvaluator(kInputEvaluatorLongerThan, 0, nullptr);
        catalog->Merge(other);
        catalog->CreateEvaluator(kInputEvaluatorLongerThan, 0, nullptr);
    }
    for (std::size_t i = 0; i < twins.model.Evaluators().size(); ++i)
        twins.Wire(i, controls);

    uint32_t time = 1000;
    for (uint32_t frame = 0; frame < 200; ++frame) {
        for (uint32_t d = 0; d < 3; ++d) {
            std::vector<float> sample(TestFactory::Script()[d].controls.size());
            for (float& datum : sample)
                datum = static_cast<float>(twins.random() % 2);
            Factory().Device(d)->Publish(sample);
        }
        root.Read(time);
        for (CInputEvaluator* evaluator : twins.model.Evaluators())
            evaluator->Evaluate(time);
        twins.walked.Update(time);
        twins.ExpectSame(frame);
        if (HasFatalFailure())
            return;
        time += 1 + twins.random() % 40;
    }
}

TEST_F(CatalogWalkTest, ABindingReadsTheControlMadeWhereItsDeletedOneWas)
{
    // The allocator gives a deleted control's block to the next one made:
    // the walk must read the new control's value, not the old one's storage.
    Root();
    TestDevice& keyboard = Keyboard();
    CInputCatalog catalog;
    auto* binding = static_cast<CInputEvaluatorBinding*>(catalog.CreateEvaluator(kInputEvaluatorBinding, 0, nullptr));
    CInputControl* old = keyboard.m_controls.back();
    binding->SetControl(old);
    old->SetValue(0.5f);
    catalog.Update(10);
    ASSERT_EQ(binding->m_value, 0.5f);

    keyboard.m_controls.pop_back();
    delete old;
    auto* made = new TestControl(&keyboard, 4, kInputControlButton + 0x39);
    keyboard.m_controls.push_back(made);
    made->SetValue(-0.25f);
    binding->SetControl(made);
    catalog.Update(20);
    EXPECT_EQ(binding->m_value, -0.25f);
}

CInputCatalog* g_growingCatalog = nullptr;
int g_createdDuringWalk = 0;

void CreateAnother(CInputEvaluator*)
{
    // Enough evaluators that the list moves in memory.
    for (int i = 0; i < 64; ++i)
        g_growingCatalog->CreateEvaluator(kInputEvaluatorNot, 0, nullptr);
    g_createdDuringWalk += 64;
}

TEST_F(CatalogWalkTest, EvaluatorsACallbackCreatesDuringTheWalkAreEvaluatedInItToo)
{
    CInputCatalog catalog;
    g_growingCatalog = &catalog;
    g_createdDuringWalk = 0;
    for (int i = 0; i < 8; ++i)
        catalog.CreateEvaluator(kInputEvaluatorMoreThan, 0, nullptr);
    // A Not without a child turns active on its first evaluation: a change.
    CInputEvaluator* trigger = catalog.CreateEvaluator(kInputEvaluatorNot, 0, nullptr);
    trigger->AddCallback(CreateAnother);
    catalog.CreateEvaluator(kInputEvaluatorMoreThan, 0, nullptr);

    catalog.Update(10);
    ASSERT_EQ(g_createdDuringWalk, 64);
    ASSERT_EQ(catalog.Evaluators().size(), 10u + 64u);
    for (const CInputEvaluator* evaluator : catalog.Evaluators()) {
        EXPECT_EQ(evaluator->m_time, 10u);
        EXPECT_EQ(evaluator->m_active, evaluator->m_type == kInputEvaluatorNot);
    }
    // The next walk goes over the grown list, and the trigger holds its state.
    catalog.Update(20);
    EXPECT_EQ(g_createdDuringWalk, 64);
    for (const CInputEvaluator* evaluator : catalog.Evaluators())
        EXPECT_EQ(evaluator->m_time, 20u);
    g_growingCatalog = nullptr;
}

} // namespace
} // namespace input::test
