// One frame of the final puzzle's 40 moving shapes: each shape's motion
// step (a planar move under way, its scene node's transform set) and its
// glow switched (the two glow layers' offsets read back and scrolled), on
// the logic bench's real resources, against the same arithmetic in a plain
// loop: the same step, the same node matrix Rz(yaw) Rx(pitch) T(0, depth, 0)
// built into an array, the same glow offsets computed from stored values.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_final_puzzle.h>

#include <base/Matrix44.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 8;
constexpr int kShapesPerObject = 5;
constexpr int kShapes = kObjects * kShapesPerObject;
// Both sides advance by this step; PlainFrame turns it into 0.016 seconds.
constexpr uint32_t kFrameMs = 16;

// The bench outside a test: set up for the whole run.
class PuzzleWorld : public ai_bench::Bench {
public:
    // Builds the whole puzzle as text and context tables, enters the node, then collects its
    // shapes. The tables must be complete and described before Enter, because the puzzle is looked
    // up right after it.
    PuzzleWorld()
    {
        SetUp();
        // Class state outlives a single puzzle object, so it is cleared here before the puzzle is
        // made and again in the destructor.
        ai::w4_final_puzzle::ResetClassState();
        ai_bench::MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        ai_bench::ContextTable global("global");
        ai_bench::ContextTable shared("shared");
        ai_bench::ContextTable node("w4_z06_n300");
        // The init text holds one "key(type, value)" entry per line, and each list gives its size
        // ahead of its items.
        std::string init = "m_puzzle_object_vector.size(u32, " + std::to_string(kObjects) + ")\n";
        for (int o = 0; o < kObjects; ++o) {
            const std::string item = "m_puzzle_object_vector.item[" + std::to_string(o) + "].";
            // The yaw steps by 45 degrees, which spreads the eight objects evenly from 0 to 315.
            init += item + "m_anim_object(string, NULL)\n" + item + "m_halo(string, w4_z06_n300.halo)\n" + item + "m_halo_interpolator(string, w4_z06_n300.fade)\n" +
                    item + "m_yaw(float, " + std::to_string(o * 45) + ")\n" + item + "m_shape_vector.size(u32, " +
                    std::to_string(kShapesPerObject) + ")\n";
            for (int i = 0; i < kShapesPerObject; ++i) {
                // A running number across all objects keeps resource names unique: shape 3 of
                // object 2 is 2 * 5 + 3 = 13, hence shape13, dummy13, p13 and o13.
                const std::string s = std::to_string(o * kShapesPerObject + i);
                const std::string shape = item + "m_shape_vector.item[" + std::to_string(i) + "].";
                init += shape + "m_shape(string, w4_z06_n300.shape" + s + ")\n" + shape +
                        "m_shape_glow(string, NULL)\n" + shape + "m_shape_dummy(string, w4_z06_n300.dummy" + s + ")\n" + shape +
                        "m_sound(string, shared.sound.s" + s + ")\n" + shape +
                        "m_icon_position_on_object_variable(string, global.state.final_puzzle.p" + s + ")\n" +
                        shape + "m_icon_object_id_variable(string, global.state.final_puzzle.o" + s + ")\n";
                // Each shape starts with its own index as its position and its own object as the
                // holder.
                global.Add("state.final_puzzle.p" + s, "variable", {{"value", std::to_string(i)}})
                    .Add("state.final_puzzle.o" + s, "variable", {{"value", std::to_string(o)}});
                shared.Add("sound.s" + s, "sound");
                node.Add("shape" + s, "geometry").Add("dummy" + s, "shaded");
            }
            init += item + "m_shape_group_solution.size(u32, 0)\n";
        }
        // The puzzle's node takes the init text as a property, so it is added only once the loop
        // has finished that text.
        node.Add("halo", "geometry").Add("fade", "interpolator").Add("puzzle", "ai", {{"class", "w4_final_puzzle"}, {"init", init}});
        Describe(global);
        Describe(shared);
        Describe(node);
        Enter("w4_z06_n300");
        // The pointers are borrowed: the puzzle's objects keep ownership, so m_Shapes may be used
        // only while the puzzle exists.
        for (const auto& object : Logic<ai::w4_final_puzzle>("w4_z06_n300.puzzle").GetObjects())
            for (const auto& shape : object->m_shape_vector.GetShapes())
                m_Shapes.push_back(shape.get());
    }
    ~PuzzleWorld() override
    {
        TearDown();
        ai::w4_final_puzzle::ResetClassState();
    }

    // A shape gets a new target only when it is at rest; otherwise its move just continues. The
    // glow flips on every call, and the pitch target takes its sign from whichever state is
    // current when a move begins.
    void Frame()
    {
        m_Lit = !m_Lit;
        for (ai::w4_final_puzzle::sound_shape* shape : m_Shapes) {
            if (!shape->IsMoving())
                shape->SetTarget(m_Lit ? 5.0f : -5.0f, shape->GetYaw() + 10.0f, 15.0f);
            shape->Move(kFrameMs);
            shape->SetGlow(m_Lit);
        }
    }

    std::vector<ai::w4_final_puzzle::sound_shape*> m_Shapes;

private:
    // Left empty because the world is driven through Frame and not run as a test.
    void TestBody() override {}
    bool m_Lit = false;
};

// The same work on plain values.
struct PlainShape {
    float pitch = 0.0f, yaw = 0.0f, depth = 10.0f;
    float targetPitch = 0.0f, targetYaw = 0.0f;
    float vx = 0.0f, vy = 0.0f, speed = 0.0f;
    float travelledX = 0.0f, travelledY = 0.0f, toTravelX = 0.0f, toTravelY = 0.0f;
    float glow[2] = {0.0f, 0.0f};
    oxa::Matrix44 node;
};

// A speed of zero marks a shape at rest. From rest with lit set, pitch heads for 5 and yaw for 10,
// a length of about 11.18, so the velocities are about 6.71 and 13.42 degrees per second and the
// move ends on the 47th frame.
void PlainFrame(std::vector<PlainShape>& shapes, bool lit)
{
    const float t = static_cast<float>(kFrameMs) * 0.001f;
    for (PlainShape& s : shapes) {
        if (s.speed == 0.0f) {
            s.targetPitch = lit ? 5.0f : -5.0f;
            s.targetYaw = s.yaw + 10.0f;
            s.speed = 15.0f;
            const float dx = s.targetPitch - s.pitch;
            const float dy = s.targetYaw - s.yaw;
            // The yaw target lies 10 degrees ahead, which keeps the length above zero for the
            // divisions below.
            const float length = std::sqrt(dx * dx + dy * dy);
            s.vx = dx / length * s.speed;
            s.vy = dy / length * s.speed;
            s.travelledX = s.travelledY = 0.0f;
            s.toTravelX = std::fabs(dx);
            s.toTravelY = std::fabs(dy);
        }
        // Distances are summed as absolute values, so one test serves moves in either direction.
        // An axis stops on the step that reaches its distance and isn't pulled back to the target,
        // so it may overshoot by part of a step.
        s.travelledX += std::fabs(t * s.vx);
        s.travelledY += std::fabs(t * s.vy);
        s.pitch += t * s.vx;
        s.yaw += t * s.vy;
        if (s.travelledX >= s.toTravelX)
            s.vx = 0.0f;
        if (s.travelledY >= s.toTravelY)
            s.vy = 0.0f;
        // Only when both axes have stopped does the shape count as resting, and the next frame
        // then picks a new target.
        if (s.vx == 0.0f && s.vy == 0.0f)
            s.speed = 0.0f;
        const float a = s.pitch * 0.017453292f;
        const float b = s.yaw * 0.017453292f;
        const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        const oxa::Matrix44 translation(1, 0, 0, 0, 0, 1, 0, s.depth, 0, 0, 1, 0, 0, 0, 0, 1);
        const oxa::Matrix44 aroundX(1, 0, 0, 0, 0, ca, -sa, 0, 0, sa, ca, 0, 0, 0, 0, 1);
        const oxa::Matrix44 aroundZ(cb, -sb, 0, 0, sb, cb, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        // The rightmost factor acts first: the shape is pushed out along y by its depth, tilted
        // around x, then turned around z.
        s.node = aroundZ * aroundX * translation;
        const float fraction = lit ? 0.5f : 0.0f;
        for (float& u : s.glow) {
            const float whole = std::floor(u);
            // Moves the offset forward to the next value with the wanted fraction, never back:
            // from 0, lit gives 0.5, unlit then 1.0, and lit again 1.5.
            u = u - whole > fraction ? whole + 1.0f + fraction : whole + fraction;
        }
    }
}

void Ratio_FinalPuzzleFrameOf40Shapes(benchmark::State& state)
{
    // Static, so the costly setup runs once even when the benchmark function is called repeatedly.
    static PuzzleWorld world;
    std::vector<PlainShape> plain(kShapes);
    bool lit = false;
    oxa::bench::CompareWithPeer(
        state, 0.05, [&] { world.Frame(); },
        [&] {
            lit = !lit;
            PlainFrame(plain, lit);
        },
        kShapes);
    // Using a result of the plain loop keeps the compiler from dropping its work.
    benchmark::DoNotOptimize(plain[0].node.m[0]);
    // With any other number of shapes the two sides would do unequal work, so the run is reported
    // as an error.
    if (world.m_Shapes.size() != static_cast<size_t>(kShapes))
        state.SkipWithError("the ring was not made");
}

BENCHMARK(Ratio_FinalPuzzleFrameOf40Shapes)->Name("Ratio/FinalPuzzleFrameOf40MovingShapes");

} // namespace
