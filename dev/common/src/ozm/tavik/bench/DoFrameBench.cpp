// One engine frame with no context loaded and 100 slots on the per-frame
// signal (ten on each level) against calling the same 100 slots directly:
// what the frame adds around its subscribers (clock, step, levels, the time
// update, the empty rendering and resource steps).
#include <ozm_tavik/Engine.h>

#include <RatioBenchmark.h>

#include <base/Signal.h>
#include <base/Slot.h>

#include <deque>

namespace {

constexpr int kSlots = 100;

class CountingSlot : public oxa::SlotCall<void, uint32_t, uint32_t> {
public:
    void Call(uint32_t step, uint32_t frame) override { m_Sum += step + frame; }
    uint64_t Sum() const { return m_Sum; }

private:
    uint64_t m_Sum = 0;
};

void BM_DoFrameAgainstDirectSlotCalls(benchmark::State& state)
{
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    std::deque<CountingSlot> slots(kSlots);
    for (int i = 0; i < kSlots; ++i)
        engine->SignalDoFrame.Connect(slots[static_cast<size_t>(i)], static_cast<uint32_t>(i % tavik::Engine::kFrameLevels));
    std::vector<oxa::SlotCall<void, uint32_t, uint32_t>*> direct;
    for (CountingSlot& slot : slots)
        direct.push_back(&slot);

    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.5, [engine] { engine->DoFrame(); },
        [&direct, &frame] {
            ++frame;
            for (auto* slot : direct)
                slot->Call(16, frame);
        });
    uint64_t sum = 0;
    for (const CountingSlot& slot : slots)
        sum += slot.Sum();
    benchmark::DoNotOptimize(sum);
    for (CountingSlot& slot : slots)
        slot.Disconnect();
    tavik::Engine::DestroySingletonInstance();
}

} // namespace

BENCHMARK(BM_DoFrameAgainstDirectSlotCalls)->Name("Ratio/EngineDoFrame100Slots")->Iterations(200);
