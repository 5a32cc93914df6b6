#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace input {

class CInputEvaluator;
class EvaluationPlan;
class EvaluatorStore;

// Owns a set of evaluators, evaluated in creation order. Evaluators may be
// entered under a lower-case name and under an identifier other than 0. The
// list changes only through the catalog, which so knows when the way it
// walks the list must be made again: each frame's walk then trusts it as it
// is, without comparing it entry by entry. The evaluators it creates live in
// its own storage until it is deleted: they go to another catalog only by
// `Merge`.
class CInputCatalog {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    CInputCatalog();
    virtual ~CInputCatalog();
    CInputCatalog(const CInputCatalog&) = delete;
    CInputCatalog& operator=(const CInputCatalog&) = delete;

    // The evaluator of the type code, or null for a code no kind has.
    CInputEvaluator* CreateEvaluator(uint32_t type, uint32_t identifier, const char* name);
    void Update(uint32_t time) const;
    // Re-resolves every binding's control from its control name through the
    // root's factory.
    void Refresh();
    const char* GetReferenceName(const CInputEvaluator* evaluator) const;
    uint32_t GetReferenceID(const CInputEvaluator* evaluator) const;
    // Moves every evaluator of the other catalog into this one, after its own.
    void Merge(CInputCatalog& other);
    void PrintOut() const;

    // Every evaluator, in the order `Update` evaluates them.
    const oxa::Vector<CInputEvaluator*>& Evaluators() const { return m_evaluators; }
    // Puts an evaluator the caller made (of a class of its own, say) at the
    // end of the list, to own it from then on: the evaluator, or null (and
    // the evaluator deleted) for none or when memory is exhausted.
    CInputEvaluator* AddEvaluator(std::unique_ptr<CInputEvaluator> evaluator);
    // Exchanges the places of two evaluators of the list; indices past its
    // end change nothing.
    void SwapEvaluators(std::size_t first, std::size_t second);

    oxa::Map<uint32_t, CInputEvaluator*> m_byId;
    oxa::Map<oxa::BasicString, CInputEvaluator*> m_byName;

private:
    void ForgetPlan();
    // Deletes an evaluator of the list, wherever it was made.
    void Destroy(CInputEvaluator* evaluator) const;

    oxa::Vector<CInputEvaluator*> m_evaluators;

    struct PlanDeleter {
        void operator()(EvaluationPlan* plan) const;
    };
    struct StoreDeleter {
        void operator()(EvaluatorStore* store) const;
    };
    // Where `CreateEvaluator` places evaluators, made with the first one.
    std::unique_ptr<EvaluatorStore, StoreDeleter> m_store;
    // How `Update` walks `m_evaluators`, made on the first walk (the plain
    // walk without it when that fails).
    mutable std::unique_ptr<EvaluationPlan, PlanDeleter> m_plan;
};

} // namespace input
