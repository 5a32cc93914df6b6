/*
 * Reads, writes and converts the description of a cursor: a pivot vector, a depth, a side flag and
 * 16 floats. Load takes them from a text file and Serialize from or to a stream, and both go
 * through StoredValues, which holds them in stored units. One table, kFloatFields, gives the order
 * of the floats and the factor of each, so the two formats agree. The resource changes only after
 * a whole record has been read, so a failed Load leaves its earlier values in place.
 */
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedNode.h>
#include <base/Serializer.h>

#include <iterator>

namespace tavik {

const ozm_base::Class CursorResource::ms_class("CursorResource", &Resource::ms_class, 0, nullptr);

namespace {

// The 16 floats that follow the pivot, the depth and the side, in stored
// order, each with the factor from its stored unit to the one kept.
struct FloatField {
    // A pointer to member, so that From and To can walk the fields in one loop instead of naming
    // each twice.
    float CursorResource::*member;
    // Must not be zero, since From divides by it.
    float factor;
};

// The order of the rows is part of both formats: row i is value i + 3 of the list, so
// m_pitchOffset in row 3 is value 6. Moving a row gives existing data another meaning.
constexpr FloatField kFloatFields[] = {
    {&CursorResource::m_scale, 1.0f},
    {&CursorResource::m_defaultAlpha, 1.0f},
    {&CursorResource::m_yawOffset, CursorResource::kYawOffsetFactor},
    {&CursorResource::m_pitchOffset, CursorResource::kDegreesToRadians},
    {&CursorResource::m_roll, 1.0f},
    {&CursorResource::m_speedMin, 1.0f},
    {&CursorResource::m_speedMax, 1.0f},
    {&CursorResource::m_maxDisplacementX, 1.0f},
    {&CursorResource::m_maxDisplacementY, 1.0f},
    {&CursorResource::m_displacementSmoothing, 1.0f},
    {&CursorResource::m_reserved, 1.0f},
    {&CursorResource::m_referenceSpeed, 1.0f},
    {&CursorResource::m_maxRoll, CursorResource::kDegreesToRadians},
    {&CursorResource::m_maxPitch, CursorResource::kDegreesToRadians},
    {&CursorResource::m_maxYaw, CursorResource::kDegreesToRadians},
    {&CursorResource::m_orientationSmoothing, 1.0f},
};
constexpr uint32_t kFloatCount = static_cast<uint32_t>(std::size(kFloatFields));
// The 3 stands for the pivot, the depth and the side, the pivot counting as one value. A row added
// without raising kValueCount stops the build.
static_assert(kFloatCount + 3 == CursorResource::kValueCount);

// The values of a description in stored units, read all before any is kept.
struct StoredValues {
    oxa::Vector3 pivotOffset;
    float depth = 0.0f;
    bool rightHand = true;
    float floats[kFloatCount] = {};

    // Dividing by the factor undoes what To does: a pitch offset stored as 90 is kept as about
    // 1.5708 and written as 90 again, up to rounding.
    void From(const CursorResource& cursor)
    {
        pivotOffset = cursor.m_pivotOffset;
        depth = cursor.m_depth;
        rightHand = cursor.m_rightHand;
        for (uint32_t i = 0; i < kFloatCount; ++i)
            floats[i] = cursor.*kFloatFields[i].member / kFloatFields[i].factor;
    }
    void To(CursorResource& cursor) const
    {
        cursor.m_pivotOffset = pivotOffset;
        cursor.m_depth = depth;
        cursor.m_rightHand = rightHand;
        for (uint32_t i = 0; i < kFloatCount; ++i)
            cursor.*kFloatFields[i].member = floats[i] * kFloatFields[i].factor;
    }
};

// The first node of the file that is not a comment, when it is a list.
oxa::ParsedRoot* FirstList(oxa::ParsedFile* file)
{
    for (auto it = file->GetBegin(); it != file->GetEnd(); ++it) {
        if ((*it)->GetType() == oxa::ParsedNode::kComment)
            continue;
        // Only this node is judged: if it is of another kind the answer is null, even when a list
        // follows it.
        return (*it)->GetType() == oxa::ParsedNode::kSection ? static_cast<oxa::ParsedRoot*>(*it) : nullptr;
    }
    return nullptr;
}

// Reads the list's values in order into `out`; false at the first value that
// is missing, unreadable or of the wrong type. Comments take no place.
bool ReadValues(oxa::ParsedRoot& list, StoredValues& out)
{
    ParameterFactory* factory = ParameterFactory::GetSingletonInstance();
    uint32_t index = 0;
    // Ends once all the values are taken, so entries beyond the last one are ignored rather than
    // refused.
    for (auto it = list.GetBegin(); it != list.GetEnd() && index < CursorResource::kValueCount; ++it) {
        // Whatever is not an entry is passed over without advancing index, a nested section as
        // much as a comment.
        if ((*it)->GetType() != oxa::ParsedNode::kEntry)
            continue;
        ozm_base::Any value;
        if (!factory->LoadParameter(value, static_cast<oxa::ParsedEntry*>(*it)))
            return false;
        // The position decides the type expected: 0 is a vector, 2 a bool and the rest floats.
        // Value 1 is the depth, value 3 goes to floats[0] and value 18 to floats[15].
        if (index == 0) {
            const oxa::Vector3* v = value.Get<oxa::Vector3>();
            if (!v)
                return false;
            out.pivotOffset = *v;
        } else if (index == 2) {
            const bool* b = value.Get<bool>();
            if (!b)
                return false;
            out.rightHand = *b;
        } else {
            const float* f = value.Get<float>();
            if (!f)
                return false;
            (index == 1 ? out.depth : out.floats[index - 3]) = *f;
        }
        ++index;
    }
    // A list that ends early gets here with a smaller index, for example 18 of 19, and is refused.
    return index == CursorResource::kValueCount;
}

} // namespace

void CursorResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    StoredValues stored;
    // When writing, the local copy must be filled before the calls below, which serve both
    // directions. When reading it starts from its defaults and is overwritten.
    if (serializer.IsWriting())
        stored.From(*this);
    serializer.Begin();
    serializer.Serialize(stored.pivotOffset.x);
    serializer.Serialize(stored.pivotOffset.y);
    serializer.Serialize(stored.pivotOffset.z);
    serializer.End();
    serializer.Serialize(stored.depth);
    serializer.Serialize(stored.rightHand);
    for (float& value : stored.floats)
        serializer.Serialize(value);
    // Kept only once the whole record has been read: a stream cut short
    // raises before anything changes.
    if (serializer.IsReading())
        stored.To(*this);
}

bool CursorResource::Load(oxa::ParsedEntry* entry, Context*)
{
    // The path is the third parameter, so an entry needs at least three. A missing entry or path
    // leaves null here and ends in the warning below.
    const char* path = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    oxa::ParsedRoot* list = file ? FirstList(file) : nullptr;
    StoredValues stored;
    const bool read = list && ReadValues(*list, stored);
    // Released before the result is looked at, so that success and failure both give the file
    // back. By now the values have been copied into stored.
    if (file)
        oxa::Loader::ReleaseCachedFiles(file);
    if (!read) {
        TAVIK_WARNING("Cursor \"%s\": \"%s\" does not hold the %u values of a cursor description.", GetName(),
                      path ? path : "", kValueCount);
        return false;
    }
    stored.To(*this);
    return true;
}

Resource* CursorResource::FromEntry(oxa::ParsedEntry*)
{
    // The entry is not looked at here; Load is what takes the path from it.
    return CreateResource();
}

Resource* CursorResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<CursorResource>(serializer);
}

} // namespace tavik
