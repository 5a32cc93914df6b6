#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace input {

class CInputControl;
class CInputEvaluator;

// How a catalog walks its evaluators each frame. Callers create evaluators
// in bunches of one kind (the bindings, then the presses over them, ...):
// the plan cuts the list into runs of evaluators of one built-in class, and
// evaluates each run in a loop of its own with that class's rule inlined,
// instead of one virtual call per evaluator. The order stays the list's.
//
// The catalog forgets the plan whenever its list changes, so that a walk
// starts from a list that holds the planned entries. From the first callback
// on, which may change the list, the walk checks each entry against the plan:
// an entry it does not know (another class, an evaluator a callback created
// or moved during the walk) is evaluated through its virtual `Evaluate`, and
// the plan is made again on the next walk.
class EvaluationPlan {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    using List = oxa::Vector<CInputEvaluator*>;

    // The run kinds: one per built-in class, and one for any other class.
    enum Kind : uint32_t {
        kNot,
        kReference,
        kLessThan,
        kMoreThan,
        kShorterThan,
        kLongerThan,
        kDigital,
        kEqual,
        kMinimum,
        kMaximum,
        kAnd,
        kOr,
        kXor,
        kBinding,
        kCursor,
        kSequence,
        kRepeat,
        kOther,
    };

    // What a binding of the plan reads: where its control keeps its value,
    // null for no control, taken by the walk when it first reaches the
    // binding after the plan was made, any binding was given another control
    // or any control was deleted (`Untaken` until then). The frame then reads
    // the value without going through the binding's control.
    using Source = const float*;
    static Source Untaken() { return &s_untaken; }
    // What is known of the bindings' sources: some may be untaken; all are
    // taken; all are taken and none is null (every binding has a control,
    // and the frame reads each value without asking).
    enum class Sources : uint8_t { kSomeUntaken, kTaken, kTakenWithControls };

    // What every run of a walk reads, and `asPlanned`: that the list holds
    // the planned entries, unchecked (the run clears it once something may
    // have changed the list). `sources` are the plan's, one per planned
    // entry; `known` says what is known of them.
    struct WalkState {
        const List* list;
        CInputEvaluator* const* planned;
        Source* sources;
        uint32_t time;
        Sources known;
        bool asPlanned;
    };
    struct Run;
    // A run's loop: evaluates entries [run.begin, run.end) of the list, which
    // the plan knows to be of the run's class where they equal the planned
    // ones; false when some entry did not (it was evaluated all the same).
    // Stops early when the list became shorter.
    using RunLoop = bool (*)(const Run& run, WalkState& walk);
    // A run is strided when its entries lie one after another in memory,
    // each the class's size after the one before (as the catalog's store
    // places evaluators created together): the walk then steps from the
    // first one instead of reading each address from the plan. Its loop is
    // chosen when the plan is made, for its class and whether it is strided.
    struct Run {
        RunLoop loop;
        CInputEvaluator* first;
        uint32_t begin;
        uint32_t end; // one past the run's last index
        Kind kind;
        bool strided;
    };

    // Forgets the plan: the next walk makes it again.
    void Invalidate() { m_valid = false; }
    // Evaluates every evaluator of the list, in order.
    void Walk(const List& list, uint32_t time);
    // The same without a plan, one virtual call each. Index by index: a
    // callback may add evaluators, which are then evaluated in this walk too.
    static void WalkPlainly(const List& list, uint32_t time);

private:
    bool Make(const List& list);
    static Kind KindOf(const CInputEvaluator& evaluator);

    List m_planned;
    oxa::Vector<Run> m_runs;
    // One per planned entry; only the bindings' are used.
    oxa::Vector<Source> m_sources;
    uint32_t m_controlsGeneration = 0;
    uint32_t m_bindingsGeneration = 0;
    // Whether every binding's source is taken, and whether every one has a
    // control: a walk that kept to its unchecked path to the end took all
    // of them.
    Sources m_sourcesKnown = Sources::kSomeUntaken;
    bool m_valid = false;
    // Set while walking: a callback that walks the catalog again gets the
    // plain walk, and the plan in use stays as it is.
    bool m_walking = false;

    inline static const float s_untaken = 0.0f;
};

namespace detail {

// The loop of the kind's class (defined beside the rules, so that they are
// inlined into it), for a strided run or one read from the plan.
EvaluationPlan::RunLoop LoopOf(EvaluationPlan::Kind kind, bool strided);
// The size of the kind's class (0 for other classes): the stride of its
// strided runs.
std::size_t SizeOf(EvaluationPlan::Kind kind);

} // namespace detail

} // namespace input
