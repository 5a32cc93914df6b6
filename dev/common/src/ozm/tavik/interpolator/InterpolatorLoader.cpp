#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorLoader.h>
#include <ozm_tavik/InterpolatorSinus.h>
#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/ModifierLoader.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "parameter/TypedEntry.h"
#include "resource/SerializedFields.h"

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>

namespace tavik {

namespace {

// Both value texts are read in the value type and handed to the kind.
template <class T>
Interpolator* MakeInterpolator(uint8_t kind, const char* first, const char* second, uint32_t duration, bool loop)
{
    const T a = ValueFromText<T>(first);
    const T b = ValueFromText<T>(second);
    if (kind == InterpolatorLoader::KIND_SINUS)
        return new InterpolatorSinus<T>(a, b, duration, loop);
    return new InterpolatorLinear<T>(a, b, duration, loop);
}

// Gives the parsed description back to the loader's cache however the
// reading ends.
class CachedFile {
public:
    explicit CachedFile(oxa::ParsedFile* file) : m_File(file) {}
    CachedFile(const CachedFile&) = delete;
    CachedFile& operator=(const CachedFile&) = delete;
    ~CachedFile()
    {
        if (m_File)
            oxa::Loader::ReleaseCachedFiles(m_File);
    }
    oxa::ParsedFile* Get() const { return m_File; }

private:
    oxa::ParsedFile* m_File;
};

[[noreturn]] void ThrowUnknownRecord(const char* what, uint32_t kind, uint32_t type)
{
    char message[160];
    std::snprintf(message, sizeof(message),
                  "The interpolator record holds %s of kind %" PRIu32 " and value type %" PRIu32
                  " that cannot be read; the rest of the data cannot be located.",
                  what, kind, type);
    throw oxa::Exception(message);
}

} // namespace

InterpolatorLoader::Descriptor::Descriptor(const Descriptor& other)
{
    *this = other;
}

InterpolatorLoader::Descriptor& InterpolatorLoader::Descriptor::operator=(const Descriptor& other)
{
    if (this == &other)
        return *this;
    leadingWord = other.leadingWord;
    name = other.name;
    kind = other.kind;
    valueType = other.valueType;
    duration = other.duration;
    loop = other.loop;
    timeWarpFactor = other.timeWarpFactor;
    modifierCount = other.modifierCount;
    modifiers.clear();
    for (const auto& modifier : other.modifiers)
        modifiers.emplace_back(modifier->Clone());
    return *this;
}

InterpolatorLoader::Descriptor::~Descriptor() = default;

bool InterpolatorLoader::IsKnown(uint8_t kind, uint8_t valueType)
{
    return (kind == KIND_LINEAR || kind == KIND_SINUS) && valueType <= TYPE_VECTOR3;
}

Interpolator* InterpolatorLoader::Create(const Descriptor& descriptor, const char* first, const char* second)
{
    if (!IsKnown(descriptor.kind, descriptor.valueType))
        return nullptr;
    const bool loop = descriptor.loop == 1;
    Interpolator* made = nullptr;
    switch (descriptor.valueType) {
    case TYPE_F32:
        made = MakeInterpolator<float>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    case TYPE_F64:
        made = MakeInterpolator<double>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    default:
        made = MakeInterpolator<oxa::Vector3>(descriptor.kind, first, second, descriptor.duration, loop);
        break;
    }
    made->TimeWarpFactor(descriptor.timeWarpFactor);
    return made;
}

Resource* InterpolatorLoader::SerializeResource(oxa::Serializer& serializer)
{
    Descriptor descriptor;
    serializer.Serialize(descriptor.leadingWord);
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    serializer.Serialize(descriptor.kind);
    serializer.Serialize(descriptor.valueType);
    serializer.Serialize(descriptor.duration);
    serializer.Serialize(descriptor.loop);
    serializer.Serialize(descriptor.timeWarpFactor);
    serializer.Serialize(descriptor.modifierCount);
    // The values of another kind (animation tracks among them) have a length
    // that only that kind knows.
    if (!IsKnown(descriptor.kind, descriptor.valueType))
        ThrowUnknownRecord("an interpolator", descriptor.kind, descriptor.valueType);

    oxa::BasicString values[2];
    for (oxa::BasicString& value : values)
        SerializeScrambledBlock(serializer, value);
    std::unique_ptr<Interpolator> interpolator(Create(descriptor, values[0].c_str(), values[1].c_str()));
    interpolator->SetName(name.c_str());
    for (uint32_t i = 0; i < descriptor.modifierCount; ++i) {
        Modifier* modifier = ModifierLoader::Serialize(serializer);
        if (!modifier)
            ThrowUnknownRecord("a modifier", descriptor.kind, descriptor.valueType);
        interpolator->AddModifier(modifier);
    }
    return interpolator.release();
}

Resource* InterpolatorLoader::Load(oxa::ParsedEntry* entry)
{
    const char* fileName = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    const char* resourceName = entry && entry->GetParameter(1) ? entry->GetParameter(1) : "";
    if (!fileName) {
        TAVIK_WARNING("Interpolator \"%s\": the entry names no description file.", resourceName);
        return nullptr;
    }
    const CachedFile file(ResourceLoader::GetFile(fileName));
    // The first node after any comments.
    oxa::ParsedNode* root = nullptr;
    for (uint32_t i = 0; file.Get() && i < file.Get()->GetChildCount() && !root; ++i) {
        if (file.Get()->GetChild(i)->GetType() != oxa::ParsedNode::kComment)
            root = file.Get()->GetChild(i);
    }
    if (!root || root->GetType() != oxa::ParsedNode::kSection) {
        TAVIK_WARNING("Interpolator \"%s\": the description \"%s\" cannot be read or holds no section.",
                      resourceName, fileName);
        return nullptr;
    }
    // Entries and modifier sections in order; comments do not count.
    oxa::Vector<oxa::ParsedNode*> nodes;
    const auto* section = static_cast<const oxa::ParsedSection*>(root);
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if ((*it)->GetType() == oxa::ParsedNode::kEntry || (*it)->GetType() == oxa::ParsedNode::kSection)
            nodes.push_back(*it);
    }
    auto node = [&nodes](uint32_t index) { return index < nodes.size() ? nodes[index] : nullptr; };

    // A header value of another type keeps its default.
    Descriptor descriptor;
    ReadTypedEntry(node(0), descriptor.kind);
    ReadTypedEntry(node(1), descriptor.valueType);
    ReadTypedEntry(node(2), descriptor.duration);
    ReadTypedEntry(node(3), descriptor.loop);
    ReadTypedEntry(node(4), descriptor.timeWarpFactor);
    ReadTypedEntry(node(5), descriptor.modifierCount);
    if (!IsKnown(descriptor.kind, descriptor.valueType)) {
        TAVIK_WARNING("Interpolator \"%s\": \"%s\" describes kind %u with value type %u, which no interpolator has; "
                      "it is skipped.",
                      resourceName, fileName, static_cast<unsigned>(descriptor.kind),
                      static_cast<unsigned>(descriptor.valueType));
        return nullptr;
    }
    oxa::BasicString values[2];
    if (!ReadValueText(node(6), 0, values[0]) || !ReadValueText(node(7), 0, values[1])) {
        TAVIK_WARNING("Interpolator \"%s\": \"%s\" lacks the two values of its kind; it is skipped.", resourceName,
                      fileName);
        return nullptr;
    }
    for (uint32_t i = 0; i < descriptor.modifierCount; ++i) {
        oxa::ParsedNode* next = node(8 + i);
        Modifier* modifier = next && next->GetType() == oxa::ParsedNode::kSection
                                 ? ModifierLoader::Deserialize(static_cast<oxa::ParsedSection*>(next))
                                 : nullptr;
        if (!modifier) {
            TAVIK_WARNING("Interpolator \"%s\": modifier %u of \"%s\" is missing or unknown; it is left out.",
                          resourceName, static_cast<unsigned>(i + 1), fileName);
            continue;
        }
        descriptor.modifiers.emplace_back(modifier);
    }

    Interpolator* interpolator = Create(descriptor, values[0].c_str(), values[1].c_str());
    for (auto& modifier : descriptor.modifiers)
        interpolator->AddModifier(modifier.release());
    return interpolator;
}

} // namespace tavik
