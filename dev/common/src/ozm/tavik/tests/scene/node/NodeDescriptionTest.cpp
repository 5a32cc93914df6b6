/*
 * Reads node descriptions from a binary stream and from text files, and checks the values and the
 * matrix derived from them. StoredNode writes the binary form by hand, without using Node, and
 * ReadNode passes it to the node's own Serialize; a mistake made alike in the node's reading and
 * writing would therefore still show. Cut streams, unknown values and null files test what a node
 * keeps when its input is bad.
 */
#include "../../TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Node.h>

#include <base/Exception.h>
#include <base/Serializer.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tavik_scene_test {
namespace {

using tavik::Node;
using tavik_test::Description;
using tavik_test::Format;

// One named pair of floats. A list may hold the same name more than once, which the reading test
// uses.
struct StoredOrientation {
    std::string name;
    float first;
    float second;
};

// A node's binary form written field by field, as the data files hold it.
std::string StoredNode(Format format, uint32_t nodeType, oxa::Vector3 position, float rotationX, float rotationZ,
                       float fov, const std::vector<StoredOrientation>& orientations)
{
    // The order of these calls is the format: base fields, type, position, rotation about X,
    // rotation about Z, field of view, then the counted orientations. The type is a plain integer
    // here, so that values without an enumerator can be stored as well.
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        tavik::WriteResourceFields(s, "viewpoint");
        s.Serialize(nodeType);
        s.Begin();
        s.Serialize(position.x);
        s.Serialize(position.y);
        s.Serialize(position.z);
        s.End();
        s.Serialize(rotationX);
        s.Serialize(rotationZ);
        s.Serialize(fov);
        // The count precedes its entries. With no orientations it is the last thing in the stream,
        // which the test with the inflated count depends on.
        uint32_t count = static_cast<uint32_t>(orientations.size());
        s.Serialize(count);
        for (const StoredOrientation& orientation : orientations) {
            tavik::WriteScrambledBlock(s, orientation.name);
            float first = orientation.first;
            float second = orientation.second;
            s.Begin();
            s.Serialize(first);
            s.Serialize(second);
            s.End();
        }
    });
}

void ReadNode(Format format, const std::string& bytes, Node& node)
{
    // Serialize works in both directions; the serializer that Read supplies makes it read.
    tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { node.Serialize(s); });
}

oxa::Vector3 Apply(const oxa::Matrix44& matrix, const oxa::Vector3& point)
{
    oxa::Vector3 out;
    // TransformPoint writes to its first argument; returning that value lets a check be written as
    // one expression.
    matrix.TransformPoint(out, point);
    return out;
}

void ExpectNear(const oxa::Vector3& expected, const oxa::Vector3& actual)
{
    // Quarter turns computed in floats do not come out as exact zeros and ones, hence the
    // tolerance.
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

TEST(NodeDescription, DefaultsAndLoadResets)
{
    Node node;
    EXPECT_EQ(Node::NODE_TYPE_NORMAL, node.GetNodeType());
    EXPECT_EQ(85.0f, node.GetFOV());
    EXPECT_STREQ("Modeleur(e)", node.GetUser().c_str());
    EXPECT_EQ(oxa::Matrix44::Identity, node.GetWorldToNodeMatrix());
    EXPECT_EQ(0u, node.GetOrientationCount());
    EXPECT_EQ(5u, Node::GetFarthestLayer());
    EXPECT_EQ(10u, Node::GetNumberOfLayerNodeTypes());
    EXPECT_EQ(11u, Node::GetFirstSingleLayerNode());
    EXPECT_EQ(6u, Node::GetNumberOfSingleLayerNodes());

    // The values checked after Load all differ from their defaults here, such as 60 against 85 for
    // the field of view, so the checks prove a real reset.
    ReadNode(Format::Native, StoredNode(Format::Native, 2, {1, 2, 3}, 10, 20, 60, {{"door", 1, 2}}), node);
    node.Load("w1_z02_n003");
    EXPECT_EQ(Node::NODE_TYPE_NORMAL, node.GetNodeType());
    EXPECT_EQ(85.0f, node.GetFOV());
    ExpectNear({0, 0, 0}, node.GetPosition());
    EXPECT_EQ(0.0f, node.GetRotationX());
    EXPECT_EQ(0.0f, node.GetRotationZ());
    // The matrix has to be reset together with the position and angles it is built from; a stale
    // one would still move (1, 2, 3) to the origin.
    EXPECT_EQ(oxa::Matrix44::Identity, node.GetWorldToNodeMatrix());
}

TEST(NodeDescription, TheBinaryFormInEveryByteOrderAndTheStoredNodeType)
{
    // 2 is a sub-node, every other stored value a normal node.
    const std::pair<uint32_t, Node::TYPE> types[] = {{0, Node::NODE_TYPE_NORMAL},
                                                     {1, Node::NODE_TYPE_NORMAL},
                                                     {2, Node::NODE_TYPE_SUB_NODE},
                                                     {3, Node::NODE_TYPE_NORMAL},
                                                     {0xFFFFFFFF, Node::NODE_TYPE_NORMAL}};
    for (Format format : tavik_test::kFormats) {
        for (auto [stored, expected] : types) {
            SCOPED_TRACE(std::string(tavik_test::FormatName(format)) + " " + std::to_string(stored));
            // A new node for each round, so that a value kept from an earlier round cannot pass
            // for one just read.
            Node node;
            ReadNode(format,
                     StoredNode(format, stored, {1, 2, 3}, 10, 20, 60,
                                {{"door", 1, 2}, {"window", 3, 4}, {"door", 5, 6}}),
                     node);
            EXPECT_EQ(expected, node.GetNodeType());
            EXPECT_STREQ("viewpoint", node.GetName());
            ExpectNear({1, 2, 3}, node.GetPosition());
            EXPECT_EQ(10.0f, node.GetRotationX());
            EXPECT_EQ(20.0f, node.GetRotationZ());
            EXPECT_EQ(60.0f, node.GetFOV());
            // Compared exactly, since the same function on the same inputs gives the same matrix.
            // The X rotation, 10, comes before the Z rotation, 20.
            EXPECT_EQ(Node::BuildWorldToNodeMatrix({1, 2, 3}, 10, 20), node.GetWorldToNodeMatrix());
            // A name stored twice keeps its second pair.
            EXPECT_EQ(2u, node.GetOrientationCount());
            float first = 0;
            float second = 0;
            ASSERT_TRUE(node.FindOrigin("door", first, second));
            EXPECT_EQ(5.0f, first);
            EXPECT_EQ(6.0f, second);

            // Written back, the node reads the same.
            const std::string written = tavik_test::Write(format, [&](oxa::Serializer& s) { node.Serialize(s); });
            Node copy;
            // These bytes come from the node itself and not from StoredNode. The matrices are
            // equal only if position and angles survive writing and reading without loss.
            ReadNode(format, written, copy);
            EXPECT_EQ(expected, copy.GetNodeType());
            EXPECT_EQ(node.GetWorldToNodeMatrix(), copy.GetWorldToNodeMatrix());
            ASSERT_TRUE(copy.FindOrigin("window", first, second));
            EXPECT_EQ(3.0f, first);
            EXPECT_EQ(4.0f, second);
        }
    }
}

TEST(NodeDescription, ACutStreamRaisesAndLeavesTheDescription)
{
    const std::string full = StoredNode(Format::Native, 2, {1, 2, 3}, 10, 20, 60, {{"door", 1, 2}});
    // Past the base fields (unused word and name), every cut is in the
    // node's own part.
    for (size_t size = 4 + 4 + 9; size < full.size(); ++size) {
        // The cuts start at 17 bytes: 4 for the unused word and 13 for the name, whose text
        // "viewpoint" has 9 characters. Each cut gets a new node, so the checks below compare
        // against untouched defaults.
        Node node;
        EXPECT_THROW(ReadNode(Format::Native, full.substr(0, size), node), oxa::Exception) << size;
        // Reading is all or nothing. When the cut falls in the last orientation, the type,
        // position and field of view have already been read from the stream, yet none of them may
        // reach the node.
        EXPECT_EQ(Node::NODE_TYPE_NORMAL, node.GetNodeType());
        EXPECT_EQ(85.0f, node.GetFOV());
        EXPECT_EQ(oxa::Matrix44::Identity, node.GetWorldToNodeMatrix());
        EXPECT_EQ(0u, node.GetOrientationCount());
    }
    // A count far beyond what the stream holds ends at the stream's end.
    std::string inflated = StoredNode(Format::Native, 0, {}, 0, 0, 85, {});
    // With no orientations the last 4 bytes are the count. On a little-endian machine the new
    // bytes read as 2147483647, and they are huge in the other order too. The type of the
    // exception matters: running out of memory while making room for that many entries would raise
    // a different one and fail the test.
    inflated.replace(inflated.size() - 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    Node node;
    EXPECT_THROW(ReadNode(Format::Native, inflated, node), oxa::Exception);
    EXPECT_EQ(0u, node.GetOrientationCount());
}

// The last check tells the order of the steps. (4, 5, 5) less (5, 5, 5) is (-1, 0, 0); the Z step
// takes it to (0, 1, 0) and the X step to (0, 0, -1). With X before Z the X step would leave (-1,
// 0, 0) alone and the result would be (0, 1, 0).
TEST(NodeDescription, TheWorldToNodeMatrix)
{
    // The position goes to the origin.
    ExpectNear({0, 0, 0}, Apply(Node::BuildWorldToNodeMatrix({1, 2, 3}, 0, 0), {1, 2, 3}));
    // Turning the viewpoint by +90 degrees about Z turns the world by -90:
    // what lies ahead (+Y) comes to +X.
    ExpectNear({1, 0, 0}, Apply(Node::BuildWorldToNodeMatrix({0, 0, 0}, 0, 90), {0, 1, 0}));
    // About X: +Y goes to -Z.
    ExpectNear({0, 0, -1}, Apply(Node::BuildWorldToNodeMatrix({0, 0, 0}, 90, 0), {0, 1, 0}));
    // Translation first, then Z, then X.
    ExpectNear({0, 0, -1}, Apply(Node::BuildWorldToNodeMatrix({5, 5, 5}, 90, 90), {4, 5, 5}));
}

TEST(NodeDescription, TheTextDescription)
{
    // A key the node does not know, such as the last one, is passed over without stopping the
    // load.
    Description text("version(3)\n"
                     "node_type(sub_node)\n"
                     "position(1.5, -2, 3)\n"
                     "z_rotation(90)\n"
                     "x_rotation(-15.25)\n"
                     "fov(70)\n"
                     "user(Someone)\n"
                     "unknown(1)\n");
    Node node;
    node.LoadDSCFile(text.File());
    EXPECT_EQ(Node::NODE_TYPE_SUB_NODE, node.GetNodeType());
    ExpectNear({1.5f, -2, 3}, node.GetPosition());
    EXPECT_EQ(90.0f, node.GetRotationZ());
    EXPECT_EQ(-15.25f, node.GetRotationX());
    EXPECT_EQ(70.0f, node.GetFOV());
    EXPECT_STREQ("Someone", node.GetUser().c_str());
    // The load also rebuilds the matrix. The text gives the Z rotation first, but the function
    // takes the X rotation first.
    EXPECT_EQ(Node::BuildWorldToNodeMatrix({1.5f, -2, 3}, -15.25f, 90), node.GetWorldToNodeMatrix());

    // An unknown node type and a half position leave what was there;
    // "normal" goes back.
    Description partial("node_type(odd)\nposition(7, 8)\nfov()\n");
    // Loaded into the same node, so the earlier values remain wherever the file gives nothing
    // usable. The position needs all three numbers: with (7, 8) not even x and y change. An empty
    // fov() leaves 70.
    node.LoadDSCFile(partial.File());
    EXPECT_EQ(Node::NODE_TYPE_SUB_NODE, node.GetNodeType());
    ExpectNear({1.5f, -2, 3}, node.GetPosition());
    EXPECT_EQ(70.0f, node.GetFOV());
    Description normal("node_type(normal)\n");
    node.LoadDSCFile(normal.File());
    EXPECT_EQ(Node::NODE_TYPE_NORMAL, node.GetNodeType());
    // A null file is accepted; the call only has to return.
    node.LoadDSCFile(nullptr);
}

TEST(NodeDescription, TheOrientationsFileAndFindOrigin)
{
    Description orientations("{orientations\n  door(1.5, -2)\n  Window(3)\n  door2(4, 5, 6)\n}\n");
    Node node;
    // The entries come in three shapes: "door" has both numbers, "Window" has one and gets 0 for
    // the second, and "door2" has one too many but still counts as an entry.
    ASSERT_TRUE(node.LoadOrientationsFile(orientations.File()));
    EXPECT_EQ(3u, node.GetOrientationCount());
    float first = 9;
    float second = 9;
    ASSERT_TRUE(node.FindOrigin("door", first, second));
    EXPECT_EQ(1.5f, first);
    EXPECT_EQ(-2.0f, second);
    ASSERT_TRUE(node.FindOrigin("Window", first, second));
    EXPECT_EQ(3.0f, first);
    EXPECT_EQ(0.0f, second);
    // Names match exactly; outputs stay untouched when nothing matches.
    first = second = 9;
    // "window" differs only in case, "doo" is only the beginning of a stored name, and a null name
    // is allowed and matches nothing. The 9s set just before would reveal a partial write.
    EXPECT_FALSE(node.FindOrigin("window", first, second));
    EXPECT_FALSE(node.FindOrigin("doo", first, second));
    EXPECT_FALSE(node.FindOrigin(nullptr, first, second));
    EXPECT_EQ(9.0f, first);
    EXPECT_EQ(9.0f, second);

    // The section must come first.
    for (const char* refused : {"fov(3)\n{orientations a(1, 2)}\n", "{others a(1, 2)}\n", ""}) {
        Description file(refused);
        Node other;
        // The texts put another key first, name another section, or hold nothing at all. A refused
        // file also stores nothing, so the "a" that two of them contain is not found afterwards.
        EXPECT_FALSE(other.LoadOrientationsFile(file.File())) << refused;
        EXPECT_FALSE(other.FindOrigin("a", first, second));
    }
    EXPECT_FALSE(node.LoadOrientationsFile(nullptr));
}

} // namespace
} // namespace tavik_scene_test
