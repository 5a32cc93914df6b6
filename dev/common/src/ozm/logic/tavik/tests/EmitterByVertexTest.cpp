/*
 * Checks AiEmitterByVertex, which copies the position of one vertex into the translation of the
 * emitter's father node each time the geometry reports moved vertices. The tests trigger that
 * report with VertexPosChanged and read the father's local matrix. The index can come from the
 * init file, the setter or a console command, and the tests show how each treats a number beyond
 * the vertex count.
 */
#include "world/BehaviourWorld.h"

#include <ozm_tavik/NevraNodeResource.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiEmitterByVertex;

// A geometry of four vertices and an emitter node hanging under a father
// that is turned a quarter about z and stands at (100, 0, 0).
class EmitterByVertexTest : public BehaviourWorld {
protected:
    void SetUp() override
    {
        BehaviourWorld::SetUp();
        // The four vertices all differ, so the father's position tells which index was followed.
        m_Wave = Mesh("wave", {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 1, 2, 1, 3, 2});
        Mesh("flat", {}, {});
        m_Father = nevra::Node::Create();
        // The quarter turn gives the matrix a rotation that must survive, and the 100 is a start
        // position that no vertex has.
        m_Turn.SetRotationZ(1.5707964f);
        m_Turn(0, 3) = 100.0f;
        m_Father->SetLocalMatrix(m_Turn);
        oxa::RefPtr<nevra::Node> emitter(nevra::Node::Create());
        // The logic is given only the emitter node, so it has to reach the node it moves through
        // this link.
        m_Father->AddChild(emitter.Get());
        auto* sparks = Add(new tavik::NevraNodeResource(), "sparks");
        sparks->Set(emitter.Get());
    }
    static std::string Init(uint32_t index, const char* geometry = "global.wave")
    {
        return std::string("m_pGeo(string, ") + geometry + ")\nm_vertexIndex(u32, " + std::to_string(index) +
               ")\nm_pPSEmitter(string, global.sparks)\n";
    }
    oxa::Vector3 FatherAt() const
    {
        oxa::Vector3 at;
        m_Father->GetLocalMatrix()->GetTranslation(at);
        return at;
    }
    static AiEmitterByVertex& Follower() { return Object<AiEmitterByVertex>("follow"); }

    tavik::GeometryResource* m_Wave = nullptr;
    oxa::RefPtr<nevra::Node> m_Father;
    oxa::Matrix44 m_Turn;
};

TEST_F(EmitterByVertexTest, TheFatherTakesTheVertexAsItsTranslationOnlyWhileActive)
{
    AddLogic("AiEmitterByVertex", "follow", Init(1));
    Enter();
    EXPECT_EQ(oxa::Vector3(100, 0, 0), FatherAt()) << "nothing moves before the geometry does";
    m_Wave->VertexPosChanged();
    oxa::Matrix44 expected = m_Turn;
    expected(0, 3) = 1.0f;
    expected(1, 3) = 2.0f;
    expected(2, 3) = 3.0f;
    EXPECT_EQ(expected, *m_Father->GetLocalMatrix()) << "the rotation stays, the translation follows";

    Follower().OnDesactivate();
    // The index changes while the logic is inactive. The report that follows must have no effect,
    // and after reactivation the next one uses vertex 3, at (7, 8, 9).
    Follower().SetVertexIndex(3);
    m_Wave->VertexPosChanged();
    EXPECT_EQ(oxa::Vector3(1, 2, 3), FatherAt()) << "deactivated, it no longer follows";
    Follower().OnActivate();
    m_Wave->VertexPosChanged();
    EXPECT_EQ(oxa::Vector3(7, 8, 9), FatherAt());
}

TEST_F(EmitterByVertexTest, TheCommandWrapsTheIndexWhileAnIndexFromTheFilePastTheVerticesFollowsNothing)
{
    // Index 10 is past the four vertices. Init keeps it as it stands and the handler then skips
    // the move, so the father stays at 100.
    AddLogic("AiEmitterByVertex", "follow", Init(10));
    Enter();
    EXPECT_EQ(10u, Follower().GetVertexIndex()) << "kept as the file gives it";
    m_Wave->VertexPosChanged();
    EXPECT_EQ(oxa::Vector3(100, 0, 0), FatherAt());

    // The command takes the index modulo the vertex count: 10 modulo 4 is 2, the vertex at (4, 5,
    // 6).
    EXPECT_EQ("", CommandError("AiEmitterByVertexSetVertexIndex(w6_z01_n021.follow, 10)"));
    EXPECT_EQ(2u, Follower().GetVertexIndex());
    m_Wave->VertexPosChanged();
    EXPECT_EQ(oxa::Vector3(4, 5, 6), FatherAt());
}

TEST_F(EmitterByVertexTest, TheCommandRefusesAGeometryWithoutVerticesAndObjectsOfOtherClasses)
{
    // With no vertices there is no count to wrap by, so the command has to raise an error, and the
    // stored index keeps its value of 1.
    AddLogic("AiEmitterByVertex", "follow", Init(1, "global.flat"));
    AddLogic("AiPSBouncingPlanes", "planes", "");
    Enter();
    const std::string empty = CommandError("AiEmitterByVertexSetVertexIndex(w6_z01_n021.follow, 3)");
    EXPECT_NE(std::string::npos, empty.find("CommandException")) << empty;
    EXPECT_NE(std::string::npos, empty.find("no vertex")) << empty;
    EXPECT_EQ(1u, Follower().GetVertexIndex()) << "the index is unchanged";

    const std::string other = CommandError("AiEmitterByVertexSetVertexIndex(w6_z01_n021.planes, 3)");
    EXPECT_NE(std::string::npos, other.find("is not of the class AiEmitterByVertex")) << other;
    // An argument that is not a number must give an error too.
    EXPECT_NE("", CommandError("AiEmitterByVertexSetVertexIndex(w6_z01_n021.follow, three)"));
}

} // namespace
} // namespace ai_logic_test
