/*
 * Fills a rail either from a serializer stream, through Serialize, or from a pair of parsed files,
 * through Load. Load reads the description, then LoadSpline finds the spline in the same folder
 * and LoadVertices builds the vertices from it. Both routes end in ApplyLoadedValues, which needs
 * the vertices in place because it checks the initial vertex against their number. Stored data
 * counts the initial vertex from 1 and holds angles in degrees, while the members count from 0 and
 * hold radians.
 */
#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace tavik {

namespace {

// The length of a path's folder part (up to its last slash or backslash).
std::size_t DirectoryLength(const char* path)
{
    // Both separators are searched because a path may mix them, and the later one wins. For
    // "data/rails/a.txt" the result is 10, the length of "data/rails" without its slash.
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* last = !slash ? backslash : !backslash ? slash : (slash > backslash ? slash : backslash);
    return last ? static_cast<std::size_t>(last - path) : 0;
}

// The first entries directly below a parsed node, in document order, as
// many as `entries` holds: answers how many were found. The readers take a
// fixed number of leading values, so nothing is collected beyond them.
template <std::size_t N>
std::size_t FirstEntries(const oxa::ParsedRoot& root, std::array<oxa::ParsedEntry*, N>& entries)
{
    // Nodes of other types are skipped without using up a place. Slots past the returned count
    // keep what the caller put there, so callers compare the count with the array's size first.
    std::size_t count = 0;
    for (auto it = root.GetBegin(); it != root.GetEnd() && count < N; ++it)
        if ((*it)->GetType() == oxa::ParsedNode::kEntry)
            entries[count++] = static_cast<oxa::ParsedEntry*>(*it);
    return count;
}

// The first section directly below a parsed node; null when it has none.
oxa::ParsedRoot* FirstSectionOf(const oxa::ParsedRoot& root)
{
    for (auto it = root.GetBegin(); it != root.GetEnd(); ++it)
        if ((*it)->GetType() == oxa::ParsedNode::kSection)
            return static_cast<oxa::ParsedRoot*>(*it);
    return nullptr;
}

// The number of sections directly below a parsed node.
std::size_t CountSections(const oxa::ParsedRoot& root)
{
    std::size_t count = 0;
    for (auto it = root.GetBegin(); it != root.GetEnd(); ++it)
        if ((*it)->GetType() == oxa::ParsedNode::kSection)
            ++count;
    return count;
}

// A typed description value; false when the entry holds another type.
template <class T>
bool ReadValue(oxa::ParsedEntry* entry, T& out)
{
    // The value is loaded in whatever type the entry holds, and Get answers null when that is not
    // T. Nothing is converted here, and out is written only on success.
    ozm_base::Any value;
    if (!entry || !ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry))
        return false;
    const T* read = value.Get<T>();
    if (!read)
        return false;
    out = *read;
    return true;
}

// Releases a parsed description on every way out.
struct CachedFile {
    explicit CachedFile(const char* path) : m_File(ResourceLoader::GetFile(path)) {}
    ~CachedFile()
    {
        if (m_File)
            oxa::Loader::ReleaseCachedFiles(m_File);
    }
    // A copy would release the same file a second time, so copying is ruled out.
    CachedFile(const CachedFile&) = delete;
    CachedFile& operator=(const CachedFile&) = delete;

    oxa::ParsedRoot* FirstSection() const
    {
        return m_File ? FirstSectionOf(*m_File) : nullptr;
    }

    oxa::ParsedFile* m_File;
};

} // namespace

bool RailResource::ParseDirection(const char* word, DirectionType& direction)
{
    // Words must match exactly, including case. An unknown word leaves direction untouched, which
    // Load relies on to keep the rail's present direction.
    if (!word)
        return false;
    if (std::strcmp(word, "bidirectional") == 0)
        direction = RailSegment::DIRECTION_BIDIRECTIONAL;
    else if (std::strcmp(word, "forward") == 0)
        direction = RailSegment::DIRECTION_FORWARD;
    else if (std::strcmp(word, "backward") == 0)
        direction = RailSegment::DIRECTION_BACKWARD;
    else
        return false;
    return true;
}

void RailResource::Serialize(oxa::Serializer& serializer)
{
    // The same calls write or read depending on the serializer, so their order is the stored
    // layout. Changing it breaks streams already written.
    NevraNodeResource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_HotspotName);
    // Counted from 1 in the files.
    uint16_t initialVertex = static_cast<uint16_t>(m_InitialVertex + 1);
    serializer.Serialize(initialVertex);
    // Goes through a plain integer so that a value read from the stream can be checked before it
    // is cast to the enumeration.
    uint32_t direction = m_Direction;
    serializer.Serialize(direction);
    serializer.Serialize(m_Sensitivity);
    serializer.Serialize(m_SnapFactor);
    serializer.Serialize(m_MaxAngle);
    serializer.Serialize(m_Closed);
    // Converted into locals for the stream; when reading, these are overwritten and turned back
    // into radians further down.
    float pitch = m_Pitch / kRadiansPerDegree;
    float yaw = m_Yaw / kRadiansPerDegree;
    serializer.Serialize(pitch);
    serializer.Serialize(yaw);
    uint32_t count = GetNumberOfVertices();
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (const auto& vertex : m_Vertices) {
            serializer.Begin();
            vertex->Serialize(serializer);
            serializer.End();
        }
        return;
    }

    // Reached only when reading. The old vertices go before the stored ones are added, otherwise
    // the two sets would be joined.
    Clear();
    // Vertex by vertex: a count larger than the stream ends with the
    // stream's own error, not with one huge allocation.
    for (uint32_t i = 0; i < count; ++i) {
        auto vertex = std::make_unique<RailVertex>(this);
        serializer.Begin();
        vertex->Serialize(serializer);
        serializer.End();
        m_Vertices.push_back(std::move(vertex));
    }
    // A stored value that names no direction keeps the one the rail has.
    if (direction <= RailSegment::DIRECTION_BIDIRECTIONAL)
        m_Direction = static_cast<DirectionType>(direction);
    m_Pitch = pitch * kRadiansPerDegree;
    m_Yaw = yaw * kRadiansPerDegree;
    ApplyLoadedValues(initialVertex);
}

bool RailResource::Load(oxa::ParsedEntry* entry, Context*)
{
    // The path is the third parameter, at index 2, hence the test for more than two.
    const char* path = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    if (!path) {
        TAVIK_WARNING("Rail \"%s\": the entry names no description file.", GetName());
        return false;
    }
    // The spline is looked for beside the description: a folder too long
    // for that is refused rather than cut.
    if (DirectoryLength(path) > kMaxDirectoryLength) {
        TAVIK_WARNING("Rail \"%s\": the folder of \"%s\" is longer than %u characters; its spline is not read.",
                      GetName(), path, kMaxDirectoryLength);
        return false;
    }
    oxa::BasicString splineName;
    uint16_t initialVertex = 0;
    {
        // This block ends before the spline is read, so the description is released first. The
        // entry pointers are confined to it, and splineName and initialVertex carry the values
        // needed afterwards.
        CachedFile description(path);
        oxa::ParsedRoot* section = description.FirstSection();
        std::array<oxa::ParsedEntry*, 7> entries{};
        const std::size_t count = section ? FirstEntries(*section, entries) : 0;
        oxa::BasicString direction;
        // The order of the entries is their only meaning; no names are checked. Reading stops at
        // the first value that is missing or has the wrong type, while entries beyond the seventh
        // are ignored.
        const bool read = count == entries.size() && ReadValue(entries[0], m_HotspotName) &&
                          ReadValue(entries[1], initialVertex) && ReadValue(entries[2], direction) &&
                          ReadValue(entries[3], m_Sensitivity) && ReadValue(entries[4], m_SnapFactor) &&
                          ReadValue(entries[5], m_MaxAngle) && ReadValue(entries[6], splineName);
        if (!read) {
            TAVIK_WARNING("Rail \"%s\": \"%s\" is no rail description (hotspot, initial vertex, direction, "
                          "sensitivity, snap factor, max angle, spline).",
                          GetName(), path);
            return false;
        }
        if (!ParseDirection(direction.c_str(), m_Direction))
            TAVIK_WARNING("Rail \"%s\": unknown direction \"%s\"; the rail keeps its direction.", GetName(),
                          direction.c_str());
    }
    // The vertices must be loaded before ApplyLoadedValues, which would otherwise judge the
    // initial vertex against the wrong count.
    if (!LoadSpline(path, splineName.c_str()))
        return false;
    ApplyLoadedValues(initialVertex);
    return true;
}

bool RailResource::LoadSpline(const char* descriptionPath, const char* splineName)
{
    const std::size_t directoryLength = DirectoryLength(descriptionPath);
    // The spline takes the description's folder and a fixed extension: "data/rails/a.txt" with the
    // spline name "loop" gives "data/rails/loop.spl".
    const std::string splinePath =
        std::string(descriptionPath, directoryLength) + "/" + splineName + ".spl";

    CachedFile spline(splinePath.c_str());
    oxa::ParsedRoot* section = spline.FirstSection();
    std::array<oxa::ParsedEntry*, 3> entries{};
    const std::size_t count = section ? FirstEntries(*section, entries) : 0;
    oxa::ParsedRoot* vertices = section ? FirstSectionOf(*section) : nullptr;
    // Held in locals until everything has been read, so a failed spline leaves the closed flag and
    // the angles as they were.
    bool closed = false;
    float pitch = 0.0f;
    float yaw = 0.0f;
    // LoadVertices comes last because it discards the present vertices as soon as it starts; the
    // cheaper checks run before it.
    const bool read = count == entries.size() && vertices && ReadValue(entries[0], closed) &&
                      ReadValue(entries[1], pitch) && ReadValue(entries[2], yaw) && LoadVertices(vertices);
    if (!read) {
        // LoadVertices may have stopped halfway, so its partial result is dropped. After any
        // failure here the rail has no vertices.
        Clear();
        TAVIK_WARNING("Rail \"%s\": \"%s\" is no spline (closed, pitch, yaw, vertices of three points each).",
                      GetName(), splinePath.c_str());
        return false;
    }
    m_Closed = closed;
    m_Pitch = pitch * kRadiansPerDegree;
    m_Yaw = yaw * kRadiansPerDegree;
    return true;
}

bool RailResource::LoadVertices(oxa::ParsedRoot* section)
{
    Clear();
    // Only sections become vertices, so their number is the exact capacity needed.
    m_Vertices.reserve(CountSections(*section));
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if ((*it)->GetType() != oxa::ParsedNode::kSection)
            continue;
        // A vertex section holds position, in and out, in that order. One with fewer than three
        // entries, or with a value of another type, fails the whole spline instead of being
        // skipped.
        std::array<oxa::ParsedEntry*, 3> points{};
        oxa::Vector3 position, in, out;
        if (FirstEntries(*static_cast<oxa::ParsedRoot*>(*it), points) < points.size() ||
            !ReadValue(points[0], position) || !ReadValue(points[1], in) || !ReadValue(points[2], out))
            return false;
        auto vertex = std::make_unique<RailVertex>(this);
        vertex->SetReference3D(position, in, out);
        m_Vertices.push_back(std::move(vertex));
    }
    return true;
}

void RailResource::ApplyLoadedValues(uint32_t storedInitialVertex)
{
    // Counted from 1 in the files: 0, or a vertex past the last, names none.
    if (storedInitialVertex == 0 || storedInitialVertex > m_Vertices.size()) {
        if (!m_Vertices.empty())
            TAVIK_WARNING("Rail \"%s\": the initial vertex %u is not one of its %u vertices; it starts on the "
                          "first.",
                          GetName(), storedInitialVertex, GetNumberOfVertices());
        m_InitialVertex = 0;
    } else {
        m_InitialVertex = static_cast<uint16_t>(storedInitialVertex - 1);
    }
    // Init comes last, after the vertices, the initial vertex and the layer settings have their
    // final values.
    SetLayerNodeType(Node::LAYER_NODE_OVERLAY);
    SetLayerIndex(0);
    Init();
}

Resource* RailResource::FromEntry(oxa::ParsedEntry*)
{
    // The entry is not read here: the new rail gets its values only when Load is called with an
    // entry.
    return CreateResource();
}

Resource* RailResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<RailResource>(serializer);
}

} // namespace tavik
