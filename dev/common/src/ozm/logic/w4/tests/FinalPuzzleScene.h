/*
 * Builds a node with a ring puzzle from a short description and gives tests the moves to play it.
 * A Ring lists objects and shape numbers; MakeRing turns it into variables, halo fades, sounds,
 * geometry and the init file that PuzzleKeys writes. A test calls MakeRing once and then enters
 * the node, after which Take picks up a column and PanTo turns the view to give shapes away. Both
 * wait on the puzzle's state, which belongs to the class and not to an object, so the fixture
 * resets it around each test.
 */
#pragma once

// A small ring of the final puzzle on the bench: objects at given yaws,
// shapes with their saved places and the solution columns, in node
// w4_z06_n300, leaving for node w4_z06_n310.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_final_puzzle.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/SoundResource.h>

#include <volm/TrackLinear.h>

#include <base/Matrix44.h>

#include <string>
#include <vector>

namespace ai_bench {

constexpr const char* kPuzzleNode = "w4_z06_n300";
constexpr const char* kNextNode = "w4_z06_n310";
constexpr const char* kPuzzle = "w4_z06_n300.puzzle";
constexpr const char* kWinVariable = "global.state.final_puzzle.final_puzzle_state";

constexpr const char* kPuzzleBlocks[] = {
    "snd_w4_z6_final_puzzle_glow_icon",         "snd_w4_z6_final_puzzle_glow_object",
    "snd_w4_z6_final_puzzle_selection_zoom_in", "snd_w4_z6_final_puzzle_selection_zoom_in_end",
    "snd_w4_z6_final_puzzle_zoom_out",          "snd_w4_z6_final_puzzle_give_object_begin",
    "snd_w4_z6_final_puzzle_zoom_out_end"};

// One object of the ring. Shapes are given by number, and the number leads to the shape's
// geometry, dummy, sound and two variables. The solution is ordered: {3, 0} asks for shape 3 first
// and then shape 0.
struct RingObject {
    float yaw = 0.0f;
    std::vector<int> shapes;   // the init file's starting column
    std::vector<int> solution; // the shapes that solve it, in order
};

struct Ring {
    std::vector<RingObject> objects;
    // Must be greater than any shape number in use, because shapes index arrays of this size: a
    // ring using shape 5 needs at least 6.
    int shapeCount = 0;
};

// Numbers() reads the shape's number back from the end of this name, so the two must change
// together.
inline std::string ShapeName(int s) { return std::string(kPuzzleNode) + ".shape" + std::to_string(s); }
// Given without the "global." prefix, which the init keys and the tests add when they need the
// full name.
inline std::string PositionVariable(int s) { return "state.final_puzzle.s" + std::to_string(s) + "_position"; }
inline std::string ObjectVariable(int s) { return "state.final_puzzle.s" + std::to_string(s) + "_object"; }

// The keys of the puzzle's init file for the ring, in reading order.
inline KeyTable PuzzleKeys(const Ring& ring)
{
    KeyTable keys;
    const std::string list = "m_puzzle_object_vector";
    keys.push_back({list + ".size", "u32", std::to_string(ring.objects.size())});
    // Writes the six keys of one shape. A shape that is in a column and in a solution gets the
    // same values in both places, so the two entries name the same resources.
    auto shapeKeys = [&keys](const std::string& scope, int s) {
        const std::string n = std::to_string(s);
        keys.push_back({scope + ".m_shape", "string", ShapeName(s)});
        keys.push_back({scope + ".m_shape_glow", "string", "NULL"});
        keys.push_back({scope + ".m_shape_dummy", "string", std::string(kPuzzleNode) + ".dummy" + n});
        keys.push_back({scope + ".m_sound", "string", "shared.sound.s" + n});
        keys.push_back({scope + ".m_icon_position_on_object_variable", "string", "global." + PositionVariable(s)});
        keys.push_back({scope + ".m_icon_object_id_variable", "string", "global." + ObjectVariable(s)});
    };
    for (size_t o = 0; o < ring.objects.size(); ++o) {
        const RingObject& object = ring.objects[o];
        const std::string item = list + ".item[" + std::to_string(o) + "]";
        keys.push_back({item + ".m_anim_object", "string", "NULL"});
        keys.push_back({item + ".m_halo", "string", std::string(kPuzzleNode) + ".halo" + std::to_string(o)});
        keys.push_back({item + ".m_halo_interpolator", "string", "global.final_puzzle.halo_fade" + std::to_string(o)});
        keys.push_back({item + ".m_yaw", "float", std::to_string(object.yaw)});
        // For each object the starting column comes first and the solution second, each with its
        // size ahead of its items.
        for (const char* group : {"m_shape_vector", "m_shape_group_solution"}) {
            // Compared as a string, since comparing the two pointers would not compare the text.
            const std::vector<int>& shapes = std::string(group) == "m_shape_vector" ? object.shapes : object.solution;
            const std::string scope = item + "." + group;
            keys.push_back({scope + ".size", "u32", std::to_string(shapes.size())});
            for (size_t i = 0; i < shapes.size(); ++i)
                shapeKeys(scope + ".item[" + std::to_string(i) + "]", shapes[i]);
        }
    }
    keys.push_back({"m_depth_distance", "float", "10"});
    // Held shapes come nearer than those on the ring, 6 against 10.
    keys.push_back({"m_depth_distance_in_hand", "float", "6"});
    keys.push_back({"m_num_puzzle_object", "u32", std::to_string(ring.objects.size())});
    keys.push_back({"m_pitch_center", "float", "0"});
    // The spacing between neighbours in a column, spread around the centre pitch of 0: two shapes
    // stand at 2 and -2. With the spacing of 6 used in the hand, three stand at 6, 0 and -6.
    keys.push_back({"m_pitch_offset", "float", "4"});
    keys.push_back({"m_pitch_offset_when_zoomed", "float", "6"});
    keys.push_back({"m_yaw_offset", "float", "5"});
    // World 4, zone 6 and node 310 together name kNextNode, so they have to change with it.
    keys.push_back({"m_world_to_go", "u32", "4"});
    keys.push_back({"m_zone_to_go", "u32", "6"});
    keys.push_back({"m_node_to_go", "u32", "310"});
    keys.push_back({"m_final_puzzle_state_variable", "string", kWinVariable});
    // MakeRing starts the variable at 0, so reading 2 shows that the win was written.
    keys.push_back({"m_final_puzzle_state_value_when_win", "u32", "2"});
    return keys;
}

class FinalPuzzleScene : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // Reset before the puzzle exists and again after the bench is gone, so no state passes
        // from one test to the next in either direction.
        ai::w4_final_puzzle::ResetClassState();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        // The win leaves for this node, and tests also enter it to leave the puzzle and come back.
        Describe(ContextTable(kNextNode));
        // The shapes' sounds last a minute unless a test ends them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        // The cursor rests in the middle, as in free look.
        ai::CursorSetPositionCenter();
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
        ai::w4_final_puzzle::ResetClassState();
    }

    // Describes the ring; each shape's saved place is its starting column's
    // unless `places` gives (object, position) pairs by shape.
    void MakeRing(const Ring& ring, const std::vector<std::pair<uint32_t, uint32_t>>& places = {})
    {
        // Meant to be called once per test: the halo fades are appended to m_Halos, so a second
        // call would break the match between its index and the object's.
        m_Ring = ring;
        ContextTable global("global");
        global.Add("state.final_puzzle.final_puzzle_state", "variable", {{"type", "u32"}, {"value", "0"}});
        // Indexed by shape, holding the object and then the position. With {0, 1, 2} on object 0,
        // shape 2 gets {0, 2}.
        std::vector<std::pair<uint32_t, uint32_t>> saved(ring.shapeCount);
        for (size_t o = 0; o < ring.objects.size(); ++o)
            for (size_t i = 0; i < ring.objects[o].shapes.size(); ++i)
                saved[ring.objects[o].shapes[i]] = {static_cast<uint32_t>(o), static_cast<uint32_t>(i)};
        // Replaces all the pairs, not some of them, so `places` needs one pair for each shape; the
        // loop below reads them by shape number.
        if (!places.empty())
            saved = places;
        for (int s = 0; s < ring.shapeCount; ++s) {
            global.Add(PositionVariable(s), "variable", {{"type", "u32"}, {"value", std::to_string(saved[s].second)}});
            global.Add(ObjectVariable(s), "variable", {{"type", "u32"}, {"value", std::to_string(saved[s].first)}});
        }
        Describe(global);
        // The fades are placed straight into the global context and not through a table, so that
        // tests can keep pointers to them.
        for (size_t o = 0; o < ring.objects.size(); ++o)
            m_Halos.push_back(HaloFade("final_puzzle.halo_fade" + std::to_string(o)));
        ContextTable shared("shared");
        for (int s = 0; s < ring.shapeCount; ++s)
            shared.Add("sound.s" + std::to_string(s), "sound");
        for (const char* block : kPuzzleBlocks)
            shared.Add(block, "block");
        Describe(shared);
        ContextTable node(kPuzzleNode);
        for (int s = 0; s < ring.shapeCount; ++s)
            node.Add("shape" + std::to_string(s), "geometry").Add("dummy" + std::to_string(s), "shaded");
        for (size_t o = 0; o < ring.objects.size(); ++o)
            node.Add("halo" + std::to_string(o), "geometry");
        node.Add("puzzle", "ai", {{"class", "w4_final_puzzle"}, {"init", InitFile(PuzzleKeys(ring)).Text()}});
        Describe(node);
    }

    // A fade of two animations, 0 in and 1 out, in the global context.
    tavik::InterpolatorVolm* HaloFade(const std::string& name)
    {
        auto* interpolator = new tavik::InterpolatorVolmLinearReal();
        // Both animations run from 0 to 1, so the values do not tell a fade in from a fade out;
        // tests look at the index of the current animation instead.
        for (int i = 0; i < 2; ++i) {
            auto* animation = new VOLM::Animation;
            auto* track = new VOLM::TrackLinear_Real;
            track->SetName("value");
            track->AddKey({0.0f, 0.0f});
            track->AddKey({1.0f, 1.0f});
            animation->AddTrack(track);
            interpolator->Add(animation);
        }
        interpolator->Duration(500.0f);
        Place(*Manager()->GetGlobalContext(), name, interpolator);
        return interpolator;
    }

    static ai::w4_final_puzzle& Puzzle() { return Logic<ai::w4_final_puzzle>(kPuzzle); }
    static uint32_t State() { return ai::w4_final_puzzle::GetState(); }

    // The shapes of each object's column, by shape number.
    static std::vector<std::vector<int>> Columns()
    {
        // An object with no shapes still gives an empty entry, so the index stays the object's
        // number.
        std::vector<std::vector<int>> columns;
        for (const auto& object : Puzzle().GetObjects())
            columns.push_back(Numbers(object->m_shape_vector));
        return columns;
    }
    static std::vector<int> Numbers(ai::w4_final_puzzle::shape_group& group)
    {
        std::vector<int> numbers;
        for (const auto& shape : group.GetShapes()) {
            const std::string name = shape->m_shape.GetName();
            // Skips the five letters of "shape" at their last occurrence: "w4_z06_n300.shape3"
            // gives 3.
            numbers.push_back(std::stoi(name.substr(name.rfind("shape") + 5)));
        }
        return numbers;
    }

    static bool HaloVisible(int object)
    {
        ai::ResPtr halo((std::string(kPuzzleNode) + ".halo" + std::to_string(object)).c_str());
        return ai::GeometryIsVisible(halo);
    }
    // The camera turns there and tells its listeners.
    static void Turn(float yaw)
    {
        ai::CameraSetYaw(yaw);
        // The matrix itself is not used. Asking for it makes the camera apply the new yaw, which
        // is when the listeners hear of it.
        ai::CameraGetTransformationMatrix();
    }
    // Frames until the puzzle is in that state.
    bool RunToState(uint32_t state, uint32_t budget = 3000)
    {
        // False when the budget of frames runs out first, so callers should check the result.
        return RunUntil([state] { return State() == state; }, budget);
    }
    // Clicks a shape and waits until its column is held.
    void Take(int shape)
    {
        // A click on any shape takes the whole column, so the hand may hold more than this one.
        const ClickResult click = ClickDirect(ShapeName(shape));
        EXPECT_TRUE(click.handled);
        ASSERT_TRUE(RunToState(ai::w4_final_puzzle::STATE_HOLDING)) << "shape " << shape;
    }
    // Turns the view so and waits for the give to end.
    void PanTo(float yaw)
    {
        Turn(yaw);
        // The give must begin during the turn itself, as no frame is run in between. The state it
        // ends in is left to the caller: holding while shapes remain, free when the hand is empty,
        // success when the ring is solved.
        ASSERT_EQ(ai::w4_final_puzzle::STATE_GIVING, State()) << "yaw " << yaw;
        ASSERT_TRUE(RunUntil([] { return State() != ai::w4_final_puzzle::STATE_GIVING; }, 3000));
    }
    // The u offset of the shape's glow layer.
    static float GlowOffset(int shape, uint32_t layer = 2)
    {
        ai::ResPtr dummy((std::string(kPuzzleNode) + ".dummy" + std::to_string(shape)).c_str());
        // The glow is on more than one layer; a test passes 3 to check that the next layer scrolls
        // along.
        ai::ResPtr effect = ai::GeometryGetPixelEffect(dummy, layer);
        oxa::Matrix44 matrix;
        ai::PfxGetTexCoordMatrix(effect, 1, matrix);
        // Row 0, column 3 holds the shift along u. It keeps growing: 0.5 when first lit, 1 when
        // dark again, 2 after another hover.
        return matrix(0, 3);
    }
    // The shape's sound ends.
    static void EndSound(int shape)
    {
        auto* sound = ai::ResPtr(("shared.sound.s" + std::to_string(shape)).c_str()).Cast<tavik::SoundResource>();
        // Emits the stop signal directly, in place of waiting out the minute set in SetUp.
        sound->SignalStop.Emit(sound);
    }
    // Also called without using the result, to drop the blocks started so far before the step
    // under test.
    std::vector<std::string> Blocks() { return GetJournal().Take("block"); }

    Ring m_Ring;
    // One fade per object, in the ring's order, so m_Halos[1] belongs to object 1.
    std::vector<tavik::InterpolatorVolm*> m_Halos;
};

} // namespace ai_bench
