/*
 * Creates, owns and evaluates a catalog's evaluators, held in one list whose order is the order of
 * evaluation. New ones are built in the catalog's store where possible and on the general
 * allocator otherwise, so destruction has to ask the store which way each one goes. The name and
 * identifier maps only point at listed evaluators and own nothing. Update walks the list through a
 * plan made on first use; the methods here that change the list invalidate it, because the walk
 * starts out using the planned entries unchecked.
 */
#include <input/InputCatalog.h>

#include <input/Input.h>
#include <input/InputEvaluators.h>
#include <input/InputFactory.h>

#include "EvaluationPlan.h"
#include "EvaluatorStore.h"
#include "ListUtil.h"

#include <new>
#include <utility>

namespace input {

namespace {

// In the store when it has room, from the general allocator otherwise.
template <class Evaluator>
CInputEvaluator* Make(EvaluatorStore* store)
{
    // The store aligns to a pointer and no further, so a class that needs more must fail to
    // compile here.
    static_assert(alignof(Evaluator) <= EvaluatorStore::kAlignment);
    if (void* const place = store ? store->Allocate(sizeof(Evaluator)) : nullptr)
        return new (place) Evaluator;
    return new Evaluator;
}

CInputEvaluator* MakeEvaluator(uint32_t type, EvaluatorStore* store)
{
    // An unknown code yields null before any room is taken from the store.
    switch (type) {
    case kInputEvaluatorNot: return Make<CInputEvaluatorNot>(store);
    case kInputEvaluatorReference: return Make<CInputEvaluatorReference>(store);
    case kInputEvaluatorLessThan: return Make<CInputEvaluatorLessThan>(store);
    case kInputEvaluatorMoreThan: return Make<CInputEvaluatorMoreThan>(store);
    case kInputEvaluatorShorterThan: return Make<CInputEvaluatorShorterThan>(store);
    case kInputEvaluatorLongerThan: return Make<CInputEvaluatorLongerThan>(store);
    case kInputEvaluatorDigital: return Make<CInputEvaluatorDigital>(store);
    case kInputEvaluatorEqual: return Make<CInputEvaluatorEqual>(store);
    case kInputEvaluatorMinimum: return Make<CInputEvaluatorMinimum>(store);
    case kInputEvaluatorMaximum: return Make<CInputEvaluatorMaximum>(store);
    case kInputEvaluatorAnd: return Make<CInputEvaluatorAnd>(store);
    case kInputEvaluatorOr: return Make<CInputEvaluatorOr>(store);
    case kInputEvaluatorXor: return Make<CInputEvaluatorXor>(store);
    case kInputEvaluatorBinding: return Make<CInputEvaluatorBinding>(store);
    case kInputEvaluatorCursor: return Make<CInputEvaluatorCursor>(store);
    case kInputEvaluatorSequence: return Make<CInputEvaluatorSequence>(store);
    case kInputEvaluatorRepeat: return Make<CInputEvaluatorRepeat>(store);
    default: return nullptr;
    }
}

// Every code from 0x80000 to 0x8FFFF is a binding.
bool IsBinding(uint32_t type)
{
    // The low 16 bits are masked off: 0x80012 gives 0x80000 and matches, while 0x90000 does not.
    return (type & 0xFFFF0000u) == kInputEvaluatorBinding;
}

} // namespace

CInputCatalog::CInputCatalog() = default;

CInputCatalog::~CInputCatalog()
{
    // Members are destroyed after this body, so the store can still answer Holds and its blocks
    // outlive the evaluators in them.
    for (CInputEvaluator* evaluator : m_evaluators)
        Destroy(evaluator);
}

void CInputCatalog::Destroy(CInputEvaluator* evaluator) const
{
    // An evaluator in the store lies inside a larger block, so delete would give the allocator an
    // address it never handed out.
    if (m_store && m_store->Holds(evaluator))
        evaluator->~CInputEvaluator(); // the store frees its blocks at once
    else
        delete evaluator;
}

CInputEvaluator* CInputCatalog::CreateEvaluator(uint32_t type, uint32_t identifier, const char* name)
{
    if (!m_store)
        m_store.reset(new EvaluatorStore); // without it, from the general allocator
    CInputEvaluator* evaluator = MakeEvaluator(type, m_store.get());
    if (!evaluator)
        return nullptr;
    ForgetPlan();
    try {
        m_evaluators.push_back(evaluator);
    } catch (const std::bad_alloc&) {
        // The library answers an exhausted allocator with null, never by
        // raising.
        Destroy(evaluator);
        return nullptr;
    }
    try {
        if (name) {
            oxa::BasicString key(name);
            CInput::ToLowercase(key);
            // A name used twice leads to the newest evaluator; the older one stays listed and is
            // still evaluated. Keys are lower case, so names differing only in ASCII case share
            // one entry.
            m_byName.insert_or_assign(std::move(key), evaluator);
        }
        // Zero means no identifier, which is also what GetReferenceID returns when it finds none.
        if (identifier != 0)
            m_byId.insert_or_assign(identifier, evaluator);
    } catch (const std::bad_alloc&) {
        // Listed, hence owned and evaluated, though not entered by name.
    }
    return evaluator;
}

CInputEvaluator* CInputCatalog::AddEvaluator(std::unique_ptr<CInputEvaluator> evaluator)
{
    if (!evaluator)
        return nullptr;
    ForgetPlan();
    try {
        // The unique_ptr keeps ownership until the list holds the pointer, so a failed push_back
        // deletes the evaluator on return.
        m_evaluators.push_back(evaluator.get());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return evaluator.release();
}

void CInputCatalog::SwapEvaluators(std::size_t first, std::size_t second)
{
    if (first >= m_evaluators.size() || second >= m_evaluators.size())
        return;
    ForgetPlan();
    // This changes the order of evaluation only: the maps hold pointers, not positions, and stay
    // valid.
    std::swap(m_evaluators[first], m_evaluators[second]);
}

void CInputCatalog::PlanDeleter::operator()(EvaluationPlan* plan) const
{
    // The deleter is defined where EvaluationPlan is a complete type, which delete needs to run
    // its destructor.
    delete plan;
}

void CInputCatalog::StoreDeleter::operator()(EvaluatorStore* store) const
{
    delete store;
}

void CInputCatalog::Update(uint32_t time) const
{
    if (!m_plan)
        m_plan.reset(new EvaluationPlan);
    if (m_plan)
        m_plan->Walk(m_evaluators, time);
    else
        EvaluationPlan::WalkPlainly(m_evaluators, time);
}

void CInputCatalog::ForgetPlan()
{
    if (m_plan)
        m_plan->Invalidate();
}

void CInputCatalog::Refresh()
{
    // Without a root or factory, each binding is given null instead of keeping the control it had.
    const CInputFactory* factory = CInput::Instance ? CInput::Instance->m_factory : nullptr;
    for (CInputEvaluator* evaluator : m_evaluators) {
        // The type code alone justifies the cast below, so a class with a code in the binding
        // range must derive from CInputEvaluatorBinding.
        if (!IsBinding(evaluator->m_type))
            continue;
        auto* binding = static_cast<CInputEvaluatorBinding*>(evaluator);
        binding->SetControl(factory ? factory->GetControl(binding->GetControlName()) : nullptr);
    }
}

const char* CInputCatalog::GetReferenceName(const CInputEvaluator* evaluator) const
{
    return detail::NameOf(m_byName, evaluator);
}

uint32_t CInputCatalog::GetReferenceID(const CInputEvaluator* evaluator) const
{
    const auto found = detail::FindByValue(m_byId, evaluator);
    return found == m_byId.end() ? 0 : found->first;
}

void CInputCatalog::Merge(CInputCatalog& other)
{
    ForgetPlan();
    other.ForgetPlan();
    try {
        // Room is made before any storage changes hands: if the insertion below could fail, the
        // blocks would already belong here while the other catalog still listed the evaluators in
        // them.
        m_evaluators.reserve(m_evaluators.size() + other.m_evaluators.size());
    } catch (const std::bad_alloc&) {
        return; // nothing moved
    }
    // The other catalog's storage comes along with its evaluators.
    if (!m_store)
        m_store = std::move(other.m_store);
    else if (other.m_store && !m_store->Adopt(*other.m_store))
        return; // nothing moved
    // This catalog's own evaluators keep running first, followed by the other's in their old
    // order.
    m_evaluators.insert(m_evaluators.end(), other.m_evaluators.begin(), other.m_evaluators.end());
    try {
        for (CInputEvaluator* evaluator : other.m_evaluators) {
            // An evaluator without a name in the other catalog brings neither
            // name nor identifier.
            const char* name = other.GetReferenceName(evaluator);
            if (!name)
                continue;
            // A name both catalogs use now leads to the evaluator that was merged in.
            m_byName.insert_or_assign(oxa::BasicString(name), evaluator);
            if (const uint32_t identifier = other.GetReferenceID(evaluator))
                m_byId.insert_or_assign(identifier, evaluator);
        }
    } catch (const std::bad_alloc&) {
        // The evaluators belong to this catalog already; some went unnamed.
    }
    // The other catalog must let go of its list, or its destructor would destroy the same
    // evaluators a second time.
    other.m_evaluators.clear();
    other.m_byId.clear();
    other.m_byName.clear();
}

void CInputCatalog::PrintOut() const
{
    for (const CInputEvaluator* evaluator : m_evaluators)
        evaluator->PrintOut();
}

} // namespace input
