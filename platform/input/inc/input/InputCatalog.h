#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace input {

class CInputEvaluator;
class EvaluationPlan;

// Owns a set of evaluators, evaluated in creation order. Evaluators may be
// entered under a lower-case name and under an identifier other than 0.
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

    oxa::Vector<CInputEvaluator*> m_evaluators;
    oxa::Map<uint32_t, CInputEvaluator*> m_byId;
    oxa::Map<oxa::BasicString, CInputEvaluator*> m_byName;

private:
    void ForgetPlan();

    struct PlanDeleter {
        void operator()(EvaluationPlan* plan) const;
    };
    // How `Update` walks `m_evaluators`, made on the first walk (the plain
    // walk without it when that fails).
    mutable std::unique_ptr<EvaluationPlan, PlanDeleter> m_plan;
};

} // namespace input
