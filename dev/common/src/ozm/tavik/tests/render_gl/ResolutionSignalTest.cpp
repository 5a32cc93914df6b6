// The engine's change of resolution reaches the render module's clients with
// the new back-buffer size.

#include "../engine/EngineFixture.h"

#include <ozm_tavik/OrvoModuleBase.h>

#include <base/DescArg.h>

#include <utility>
#include <vector>

namespace tavik_test {
namespace {

class ResolutionSignalTest : public EngineTest {
protected:
    void OnResolution(uint32_t width, uint32_t height) { m_Heard.emplace_back(width, height); }

    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<ResolutionSignalTest> m_Slot{
        this, &ResolutionSignalTest::OnResolution};
    // Sizes in order of arrival, repeats kept, so the comparison also fails on a swapped, missing
    // or doubled signal.
    std::vector<std::pair<uint32_t, uint32_t>> m_Heard;
};

TEST_F(ResolutionSignalTest, TheModuleTellsItsClientsTheNewSize)
{
    tavik::OrvoModuleBase::GetSingletonInstance()->m_SignalResolutionChanged.Connect(m_Slot);
    // No application runs here, so both signals must arrive before the comparison without a frame
    // being drawn.
    Engine().SetResolution(640, 480);
    Engine().SetResolution(1024, 768);
    EXPECT_EQ(m_Heard, (std::vector<std::pair<uint32_t, uint32_t>>{{640, 480}, {1024, 768}}));
    // The slot points at this fixture, so it leaves the module's signal before the fixture is
    // destroyed.
    m_Slot.Disconnect();
}

} // namespace
} // namespace tavik_test
