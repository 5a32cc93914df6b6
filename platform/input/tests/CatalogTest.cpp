/*
 * Checks the evaluator catalog: creation by code, names and identifiers, change tracking,
 * callbacks, merging, update order and the resolving of bindings. Most tests fill a catalog of
 * their own and drive it directly with made-up times, so no devices are needed. The last two call
 * Root first, because they use the fixture's keyboard and mouse controls.
 */
#include "InputFixture.h"

#include <input/InputCatalog.h>
#include <input/InputControl.h>
#include <input/InputEvaluators.h>

#include <typeinfo>

namespace input::test {
namespace {

using CatalogTest = InputTest;

TEST_F(CatalogTest, CreateEvaluatorMakesEachKindByItsCodeAndNothingForOthers)
{
    struct Kind {
        uint32_t code;
        // A reference, because type_info objects cannot be copied.
        const std::type_info& type;
    };
    const Kind kinds[] = {
        {kInputEvaluatorNot, typeid(CInputEvaluatorNot)},
        {kInputEvaluatorReference, typeid(CInputEvaluatorReference)},
        {kInputEvaluatorLessThan, typeid(CInputEvaluatorLessThan)},
        {kInputEvaluatorMoreThan, typeid(CInputEvaluatorMoreThan)},
        {kInputEvaluatorShorterThan, typeid(CInputEvaluatorShorterThan)},
        {kInputEvaluatorLongerThan, typeid(CInputEvaluatorLongerThan)},
        {kInputEvaluatorDigital, typeid(CInputEvaluatorDigital)},
        {kInputEvaluatorEqual, typeid(CInputEvaluatorEqual)},
        {kInputEvaluatorMinimum, typeid(CInputEvaluatorMinimum)},
        {kInputEvaluatorMaximum, typeid(CInputEvaluatorMaximum)},
        {kInputEvaluatorAnd, typeid(CInputEvaluatorAnd)},
        {kInputEvaluatorOr, typeid(CInputEvaluatorOr)},
        {kInputEvaluatorXor, typeid(CInputEvaluatorXor)},
        {kInputEvaluatorBinding, typeid(CInputEvaluatorBinding)},
        {kInputEvaluatorCursor, typeid(CInputEvaluatorCursor)},
        {kInputEvaluatorSequence, typeid(CInputEvaluatorSequence)},
        {kInputEvaluatorRepeat, typeid(CInputEvaluatorRepeat)},
    };
    CInputCatalog catalog;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.code);
        // Identifier 0 and a null name both mean none, which is why the two maps are still
        // expected to be empty at the end.
        CInputEvaluator* evaluator = catalog.CreateEvaluator(kind.code, 0, nullptr);
        ASSERT_NE(evaluator, nullptr);
        // Applied to the object and not to the pointer, typeid gives the class that was really
        // made, not the base.
        EXPECT_EQ(typeid(*evaluator), kind.type);
        EXPECT_EQ(evaluator->m_type, kind.code);
        EXPECT_FALSE(evaluator->m_active);
        EXPECT_FALSE(evaluator->m_changed);
        EXPECT_EQ(evaluator->m_inactiveValue, 0.0f);
    }
    EXPECT_EQ(catalog.Evaluators().size(), 17u);
    // A real identifier and name are passed here, so a refused code that still left an entry
    // behind would show in the maps.
    for (const uint32_t unknown : {0u, 0x10002u, 0x30006u, 0x40005u, 0x80001u, 0x100000u, 0xFFFFFFFFu})
        EXPECT_EQ(catalog.CreateEvaluator(unknown, 7, "Unknown"), nullptr);
    EXPECT_EQ(catalog.Evaluators().size(), 17u);
    EXPECT_TRUE(catalog.m_byId.empty());
    EXPECT_TRUE(catalog.m_byName.empty());
}

TEST_F(CatalogTest, NamesAreLowerCasedAndTheLastOfANameOrIdentifierWins)
{
    CInputCatalog catalog;
    CInputEvaluator* first = catalog.CreateEvaluator(kInputEvaluatorNot, 5, "MouseX");
    // Differs from the first name only in case. Both become "mousex", so this one takes over the
    // name as well as identifier 5, and the first evaluator stays in the list with neither.
    CInputEvaluator* second = catalog.CreateEvaluator(kInputEvaluatorNot, 5, "MOUSEX");
    CInputEvaluator* unnamed = catalog.CreateEvaluator(kInputEvaluatorNot, 0, nullptr);
    EXPECT_STREQ(catalog.GetReferenceName(second), "mousex");
    EXPECT_EQ(catalog.GetReferenceName(first), nullptr);
    EXPECT_EQ(catalog.GetReferenceID(second), 5u);
    EXPECT_EQ(catalog.GetReferenceID(first), 0u);
    EXPECT_EQ(catalog.GetReferenceID(unnamed), 0u);
    // 0 is the answer for "no identifier", so it must not become a key.
    EXPECT_EQ(catalog.m_byId.count(0), 0u);

    // Both are evaluated, in creation order (a Not without a child is active).
    catalog.Update(3);
    EXPECT_TRUE(first->m_active);
    EXPECT_TRUE(second->m_active);
    EXPECT_EQ(first->m_time, 3u);
}

TEST_F(CatalogTest, ToLowercaseChangesOnlyAsciiCapitals)
{
    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII and catch a range that is off by one.
    // The bytes from 0x80 up are negative where char is signed, and must pass through unchanged.
    oxa::BasicString text("AbZ-@[\xC3\x89\x80\xFF");
    CInput::ToLowercase(text);
    EXPECT_EQ(text, oxa::BasicString("abz-@[\xC3\x89\x80\xFF"));
}

TEST_F(CatalogTest, SaveStateKeepsThePreviousStateOfTheLastChange)
{
    CInputCatalog catalog;
    CInputEvaluator& evaluator = *catalog.CreateEvaluator(kInputEvaluatorReference, 0, nullptr);
    // A new evaluator is inactive with value 0, so this first state already counts as a change
    // from time 0.
    evaluator.SaveState(10, true, 0.5f);
    EXPECT_TRUE(evaluator.m_changed);
    EXPECT_EQ(evaluator.m_previousTime, 0u);
    EXPECT_FALSE(evaluator.m_previousActive);

    // The same state only advances the time.
    evaluator.SaveState(20, true, 0.5f);
    EXPECT_FALSE(evaluator.m_changed);
    EXPECT_EQ(evaluator.m_time, 20u);
    EXPECT_EQ(evaluator.m_previousTime, 0u);

    evaluator.SaveState(30, true, 0.25f);
    EXPECT_TRUE(evaluator.m_changed);
    // 20 and not 10: the previous time is the last one at which the old state was still saved, so
    // the unchanged call at 20 moved it forward.
    EXPECT_EQ(evaluator.m_previousTime, 20u);
    EXPECT_TRUE(evaluator.m_previousActive);
    EXPECT_EQ(evaluator.m_previousValue, 0.5f);
    EXPECT_EQ(evaluator.m_value, 0.25f);
}

// The callbacks add 1, 10 and 100, so the sum tells which of them ran: 110 is Replace and Other
// without Count.
int g_calls = 0;
CInputEvaluator* g_seen = nullptr;
void Count(CInputEvaluator* evaluator)
{
    ++g_calls;
    g_seen = evaluator;
}
void Other(CInputEvaluator*)
{
    g_calls += 100;
}
// Removes itself and adds Other while the callbacks run.
void Replace(CInputEvaluator* evaluator)
{
    g_calls += 10;
    evaluator->RemoveCallback(Replace);
    evaluator->AddCallback(Other);
}

TEST_F(CatalogTest, CallbacksRunInOrderOnEveryChangeAndMayChangeTheList)
{
    g_calls = 0;
    CInputCatalog catalog;
    CInputEvaluator& evaluator = *catalog.CreateEvaluator(kInputEvaluatorReference, 0, nullptr);
    evaluator.AddCallback(Count);
    // The same function may be listed twice and is then called twice for one change.
    evaluator.AddCallback(Count);
    evaluator.SaveState(1, true, 1.0f);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(g_seen, &evaluator);
    evaluator.SaveState(2, true, 1.0f); // no change, no call
    EXPECT_EQ(g_calls, 2);

    // Takes out one of the two entries, so the next change adds 1 and the count goes from 2 to 3.
    evaluator.RemoveCallback(Count);
    evaluator.RemoveCallback(Other); // absent: nothing
    evaluator.SaveState(3, false, 0.0f);
    EXPECT_EQ(g_calls, 3);

    g_calls = 0;
    // Removes the Count that was left, so that Replace stands at index 0 and the new Count at
    // index 1.
    evaluator.RemoveCallback(Count);
    evaluator.AddCallback(Replace);
    evaluator.AddCallback(Count);
    evaluator.SaveState(4, true, 1.0f);
    // The walk goes by index over as many entries as there were: Replace
    // ran at index 0, Count moved there and was passed over, Other took
    // index 1.
    EXPECT_EQ(g_calls, 10 + 100);
    evaluator.SaveState(5, false, 0.0f);
    // The list is now Count, Other, and both run: 110 + 1 + 100 = 211.
    EXPECT_EQ(g_calls, 110 + 1 + 100);
}

TEST_F(CatalogTest, MergeMovesEvaluatorsAfterOwnOnesWithTheirNames)
{
    CInputCatalog catalog;
    CInputCatalog other;
    CInputEvaluator* own = catalog.CreateEvaluator(kInputEvaluatorNot, 1, "own");
    CInputEvaluator* named = other.CreateEvaluator(kInputEvaluatorNot, 2, "Named");
    CInputEvaluator* unnamed = other.CreateEvaluator(kInputEvaluatorNot, 3, nullptr);
    // Clashes with the catalog's own evaluator in both name and identifier. After the merge the
    // newcomer holds both, while the old one keeps its place in the list but loses its name.
    CInputEvaluator* replacing = other.CreateEvaluator(kInputEvaluatorNot, 1, "own");
    catalog.Merge(other);

    EXPECT_TRUE(other.Evaluators().empty());
    EXPECT_TRUE(other.m_byId.empty());
    EXPECT_TRUE(other.m_byName.empty());
    ASSERT_EQ(catalog.Evaluators().size(), 4u);
    EXPECT_EQ(catalog.Evaluators()[0], own);
    EXPECT_EQ(catalog.Evaluators()[1], named);
    // Index 3, because the unnamed evaluator moved too and sits at index 2: the order of the
    // merged catalog is kept.
    EXPECT_EQ(catalog.Evaluators()[3], replacing);
    EXPECT_STREQ(catalog.GetReferenceName(named), "named");
    EXPECT_EQ(catalog.GetReferenceID(named), 2u);
    // Without a name it brings no identifier either.
    EXPECT_EQ(catalog.GetReferenceID(unnamed), 0u);
    EXPECT_EQ(catalog.GetReferenceName(own), nullptr);
    EXPECT_EQ(catalog.m_byId.at(1), replacing);
}

TEST_F(CatalogTest, UpdateFollowsTheOrderSwapEvaluatorsGivesTheList)
{
    Root();
    CInputControl* key = Keyboard().m_controls[0];
    CInputCatalog catalog;
    // Created before the reference that reads it, so one Update carries the key's value through
    // both: 0.25 reaches the reference in the same frame.
    auto* binding = static_cast<CInputEvaluatorBinding*>(catalog.CreateEvaluator(kInputEvaluatorBinding, 0, nullptr));
    binding->SetControl(key);
    auto* reference =
        static_cast<CInputEvaluatorOneChild*>(catalog.CreateEvaluator(kInputEvaluatorReference, 0, nullptr));
    reference->m_child = binding;
    key->SetValue(0.25f);
    catalog.Update(1);
    EXPECT_EQ(reference->m_value, 0.25f);

    catalog.SwapEvaluators(0, 1);
    // With two evaluators the valid indices are 0 and 1, so 2 must leave the order as the first
    // swap made it.
    catalog.SwapEvaluators(1, 2); // past the end: nothing
    ASSERT_EQ(catalog.Evaluators().size(), 2u);
    ASSERT_EQ(catalog.Evaluators()[0], reference);
    key->SetValue(0.5f);
    catalog.Update(2);
    // Now before its child, the reference reads the child's last frame.
    EXPECT_EQ(reference->m_value, 0.25f);
    EXPECT_EQ(binding->m_value, 0.5f);
}

TEST_F(CatalogTest, RefreshResolvesBindingsFromTheActiveReferenceNames)
{
    Root();
    BindStandard();
    CInputCatalog& catalog = *CInput::Instance->m_catalog;
    auto* bound = static_cast<CInputEvaluatorBinding*>(catalog.CreateEvaluator(kInputEvaluatorBinding, 0, nullptr));
    auto* unbound = static_cast<CInputEvaluatorBinding*>(catalog.CreateEvaluator(kInputEvaluatorBinding, 0, nullptr));
    bound->SetControlName("Mouse2");
    unbound->SetControlName("NotBound");
    // Given a control beforehand, so that the null expected after Refresh shows that an unknown
    // name clears the old control and does not just leave the binding as it was.
    unbound->SetControl(Mouse().m_controls[0]);
    catalog.Refresh();
    EXPECT_EQ(bound->GetControl(), Mouse().m_controls[1]);
    EXPECT_EQ(unbound->GetControl(), nullptr);
    catalog.Update(5);
    // The resolved binding comes out active, while the one left without a control is updated as
    // well and stays inactive.
    EXPECT_TRUE(bound->m_active);
    EXPECT_FALSE(unbound->m_active);
}

} // namespace
} // namespace input::test
