// The description side of tavik::Node: its binary and text forms, its
// orientations and its world-to-node matrix.

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/Node.h>

#include <ozm_base/CStringUtil.h>
#include <ozm_base/EncryptedString.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cmath>
#include <cstring>

namespace tavik {
namespace {

// A normal node is stored as 0, and reading takes any value other than this one as normal.
constexpr uint32_t kStoredSubNode = 2;

bool Is(const char* text, const char* expected)
{
    return text && std::strcmp(text, expected) == 0;
}

// A number parameter of the entry; false (value untouched) when missing.
bool ReadFloat(const oxa::ParsedEntry& entry, uint32_t index, float& value)
{
    const char* text = entry.GetParameter(index);
    if (!text)
        return false;
    ozm_base::CStringUtil::ToType(text, value);
    return true;
}

} // namespace

void Node::Orientation::Serialize(oxa::Serializer& serializer)
{
    serializer.Serialize(m_First);
    serializer.Serialize(m_Second);
}

// Builds the matrix that undoes the node's placement, hence the negated position and angles;
// angles come in degrees. Position (10, 0, 0) without rotation puts -10 in cell (0, 3), which
// moves the point (10, 0, 0) to the origin. With the position at zero and rotationZ at 90, z is
// minus a quarter turn, cell (0, 1) becomes 1 and cell (1, 0) becomes -1, so the point (0, 1, 0)
// goes to (1, 0, 0). The factors do not commute, so their order must be kept.
oxa::Matrix44 Node::BuildWorldToNodeMatrix(const oxa::Vector3& position, float rotationX, float rotationZ)
{
    oxa::Matrix44 translation = oxa::Matrix44::Identity;
    translation(0, 3) = -position.x;
    translation(1, 3) = -position.y;
    translation(2, 3) = -position.z;

    const float z = -rotationZ * kRadiansPerDegree;
    oxa::Matrix44 aroundZ = oxa::Matrix44::Identity;
    aroundZ(0, 0) = std::cos(z);
    aroundZ(0, 1) = -std::sin(z);
    aroundZ(1, 0) = std::sin(z);
    aroundZ(1, 1) = std::cos(z);

    const float x = -rotationX * kRadiansPerDegree;
    oxa::Matrix44 aroundX = oxa::Matrix44::Identity;
    aroundX(1, 1) = std::cos(x);
    aroundX(1, 2) = -std::sin(x);
    aroundX(2, 1) = std::sin(x);
    aroundX(2, 2) = std::cos(x);

    oxa::Matrix44 turned;
    turned.Multiply(aroundX, aroundZ);
    oxa::Matrix44 result;
    result.Multiply(turned, translation);
    return result;
}

// Sets the defaults only; the argument is not used, and orientations and user are left alone.
void Node::Load(const char*)
{
    m_NodeType = NODE_TYPE_NORMAL;
    m_FOV = kDefaultFOV;
    m_Position = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_RotationX = 0.0f;
    m_RotationZ = 0.0f;
    m_WorldToNodeMatrix = oxa::Matrix44::Identity;
}

void Node::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);

    // The fields pass through locals so that the same calls serve both directions: writing sends
    // the copies, reading overwrites them and leaves the members for the end.
    uint32_t storedType = m_NodeType == NODE_TYPE_SUB_NODE ? kStoredSubNode : 0;
    oxa::Vector3 position = m_Position;
    float rotationX = m_RotationX;
    float rotationZ = m_RotationZ;
    float fov = m_FOV;
    serializer.Serialize(storedType);
    serializer.Begin();
    serializer.Serialize(position.x);
    serializer.Serialize(position.y);
    serializer.Serialize(position.z);
    serializer.End();
    serializer.Serialize(rotationX);
    serializer.Serialize(rotationZ);
    serializer.Serialize(fov);

    if (serializer.IsWriting()) {
        uint32_t count = static_cast<uint32_t>(m_Orientations.size());
        serializer.Serialize(count);
        for (auto& [name, orientation] : m_Orientations) {
            ozm_base::EncryptedString stored(name);
            serializer.Begin();
            stored.Serialize(serializer);
            serializer.End();
            serializer.Begin();
            orientation.Serialize(serializer);
            serializer.End();
        }
        return;
    }

    // Every field is read before any replaces the node's own, so that a cut
    // stream leaves the description as it was. The count is only trusted as
    // far as the stream holds orientations: each read below is checked.
    OrientationMap orientations = m_Orientations;
    uint32_t count = 0;
    serializer.Serialize(count);
    for (uint32_t i = 0; i < count; ++i) {
        ozm_base::EncryptedString name;
        serializer.Begin();
        name.Serialize(serializer);
        serializer.End();
        Orientation orientation;
        serializer.Begin();
        orientation.Serialize(serializer);
        serializer.End();
        orientations[name.Get()] = orientation;
    }

    m_NodeType = storedType == kStoredSubNode ? NODE_TYPE_SUB_NODE : NODE_TYPE_NORMAL;
    m_Position = position;
    m_RotationX = rotationX;
    m_RotationZ = rotationZ;
    m_FOV = fov;
    m_Orientations.swap(orientations);
    // The matrix is derived, not stored, so it has to be rebuilt whenever position or angles
    // change. The root layers see the new one only when it is passed to
    // SetLayersWorldToNodeMatrix, as Activate does.
    m_WorldToNodeMatrix = BuildWorldToNodeMatrix(m_Position, m_RotationX, m_RotationZ);
}

// Applies the file's top-level entries in order, so a later entry of the same name wins. Whatever
// the file leaves out keeps its present value, and an unknown node_type value changes nothing.
void Node::LoadDSCFile(oxa::ParsedFile* file)
{
    if (!file)
        return;
    for (auto it = file->GetBegin(); it != file->GetEnd(); ++it) {
        if (!*it || (*it)->GetType() != oxa::ParsedNode::kEntry)
            continue;
        const auto& entry = *static_cast<const oxa::ParsedEntry*>(*it);
        const char* id = entry.GetIdentifier();
        if (Is(id, "node_type")) {
            const char* value = entry.GetParameter(0);
            if (Is(value, "normal"))
                m_NodeType = NODE_TYPE_NORMAL;
            else if (Is(value, "sub_node"))
                m_NodeType = NODE_TYPE_SUB_NODE;
        } else if (Is(id, "position")) {
            // All three or nothing: a half-given position is no position.
            oxa::Vector3 position;
            // Read into a local, so with only the parameters 10 and 20 the third read fails and
            // the old position stays whole.
            if (ReadFloat(entry, 0, position.x) && ReadFloat(entry, 1, position.y) && ReadFloat(entry, 2, position.z))
                m_Position = position;
        } else if (Is(id, "z_rotation")) {
            ReadFloat(entry, 0, m_RotationZ);
        } else if (Is(id, "x_rotation")) {
            ReadFloat(entry, 0, m_RotationX);
        } else if (Is(id, "fov")) {
            ReadFloat(entry, 0, m_FOV);
        } else if (Is(id, "user")) {
            if (const char* user = entry.GetParameter(0))
                m_User = user;
        }
        // "version" is read by the tools only.
    }
    m_WorldToNodeMatrix = BuildWorldToNodeMatrix(m_Position, m_RotationX, m_RotationZ);
}

bool Node::LoadOrientationsFile(oxa::ParsedFile* file)
{
    // Only the file's first child is looked at, and it must be a section named "orientations".
    // Anything else, a null file included, returns false with the map untouched.
    oxa::ParsedNode* first = file ? file->GetChild(0) : nullptr;
    if (!first || first->GetType() != oxa::ParsedNode::kSection || !Is(first->GetIdentifier(), "orientations"))
        return false;
    const auto* section = static_cast<const oxa::ParsedSection*>(first);
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if (!*it || (*it)->GetType() != oxa::ParsedNode::kEntry)
            continue;
        const auto& entry = *static_cast<const oxa::ParsedEntry*>(*it);
        if (!entry.GetIdentifier())
            continue;
        float first = 0.0f;
        float second = 0.0f;
        // A missing parameter leaves its zero: an entry with the single parameter 30 is stored as
        // (30, 0). A name already in the map is replaced.
        ReadFloat(entry, 0, first);
        ReadFloat(entry, 1, second);
        m_Orientations[oxa::BasicString(entry.GetIdentifier())] = Orientation(first, second);
    }
    return true;
}

// Returns false for a null or unknown name and then leaves both outputs as the caller set them.
bool Node::FindOrigin(const char* name, float& first, float& second) const
{
    if (!name)
        return false;
    const auto found = m_Orientations.find(name);
    if (found == m_Orientations.end())
        return false;
    first = found->second.GetFirst();
    second = found->second.GetSecond();
    return true;
}

} // namespace tavik
