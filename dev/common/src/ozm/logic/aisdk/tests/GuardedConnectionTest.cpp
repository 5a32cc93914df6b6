#include <ozm_aisdk/Ai.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using GateFrame = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 3>;

// A base that puts the logic object's address apart from its own.
struct Counted {
    virtual ~Counted() = default;
    std::vector<std::string> m_Calls;
    void OnCounted(uint32_t, uint32_t frame) { m_Calls.push_back("counted" + std::to_string(frame)); }
};

class Gate : public ai::Ai, public Counted {
public:
    void OnOpen(uint32_t, uint32_t frame) { m_Calls.push_back("open" + std::to_string(frame)); }
    void OnJam(uint32_t, uint32_t) { throw oxa::Exception("the gate jammed"); }
    virtual void OnClose(uint32_t, uint32_t frame) { m_Calls.push_back("close" + std::to_string(frame)); }
};

class HeavyGate : public Gate {
public:
    void OnClose(uint32_t, uint32_t frame) override { m_Calls.push_back("slam" + std::to_string(frame)); }
};

using GateCalls = std::vector<std::string>;

// Frame after frame with the same connections: each handler runs on its own
// object (a base's handler on that base, a virtual one by the object's type),
// and the one that raises is reported every time without stopping the
// others.
TEST(GuardedConnectionTest, EveryFrameReachesEachHandlerAndReportsTheOneThatRaises)
{
    oxa::test::DebuggerCapture capture;
    GateFrame frame;
    HeavyGate gate;
    gate.Connect(frame, &gate, &Gate::OnOpen, 0);
    gate.Connect(frame, &gate, &Gate::OnJam, 1);
    gate.Connect(frame, &gate, &Gate::OnClose, 1);
    gate.Connect(frame, &gate, &Counted::OnCounted, 2);
    for (uint32_t i = 1; i <= 3; ++i) {
        gate.m_Calls.clear();
        frame.Emit(16, i);
        const std::string n = std::to_string(i);
        EXPECT_EQ((GateCalls{"open" + n, "slam" + n, "counted" + n}), gate.m_Calls) << "frame " << i;
    }
    EXPECT_EQ(3u, capture.MessageCount());
    EXPECT_TRUE(capture.Contains("failed: the gate jammed"));
}

} // namespace
