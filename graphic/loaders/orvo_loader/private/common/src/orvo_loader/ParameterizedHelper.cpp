/*
 * Stores render methods, effects and lights as a class identifier, a class version and a list of
 * typed parameter values, each preceded by its type and identifier. Writing walks the resource's
 * parameter list. Reading makes the resource from the identifier first, then matches each stored
 * value to one of its parameters and sets it there, or reads it and drops it when there is no
 * match. The stored type alone decides how a value is laid out, so both directions share
 * TransferValue.
 */
#include <orvo_loader/ParameterizedHelper.h>
#include <orvo_loader/StreamFields.h>

#include <orvo/Module.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterList.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace orvo_loader {

namespace {

using orvo::Parameter;

// A parameter's label in the listing: its name when the list keeps names,
// one blank otherwise.
const char* LabelOf(const orvo::ParameterList::Entry* entry)
{
    return entry && entry->m_info && entry->m_info->m_name ? entry->m_info->m_name : " ";
}

// Moves a value kept as `N` components of `T`, one labelled record each.
// Writing fills them from `parameter` through `get`; reading hands them to
// the parameter's `Set` when there is one and drops them otherwise.
template <class Typed, class T, size_t N, class Get>
void TransferComponents(oxa::Serializer& serializer, const char* label, Parameter* parameter, Get get)
{
    const bool reading = serializer.IsReading();
    // Null when a value is read only to be dropped. Writing always needs a parameter, because get
    // dereferences it.
    auto* p = static_cast<Typed*>(parameter);
    T values[N] = {};
    if (!reading)
        get(*p, values);
    for (T& value : values)
        Field(serializer, label, value);
    // Spreads the array into separate arguments: with N = 3 this calls Set(values[0], values[1],
    // values[2]).
    if (reading && p)
        [&]<size_t... I>(std::index_sequence<I...>) { p->Set(values[I]...); }(std::make_index_sequence<N>());
}

// Moves one parameter value of the stored `type`. Writing reads it from
// `parameter`; reading sets it into `parameter` when there is one and drops
// it otherwise. Types 16 and above store nothing.
void TransferValue(oxa::Serializer& serializer, uint32_t type, const char* label, Parameter* parameter)
{
    const bool reading = serializer.IsReading();
    // Reading with a target or writing: the parameter object of the type.
    auto as = [&](auto* typed) { return reading && !parameter ? nullptr : static_cast<decltype(typed)>(parameter); };
    // Each case must move the same values whether or not there is a target. A case that skipped
    // the stream for a null parameter would leave the reader in the middle of a value, and the
    // next type and identifier would be read from the wrong place.
    switch (type) {
    case Parameter::PARAMETERTYPE_S32:
        TransferComponents<orvo::S32, int32_t, 1>(serializer, label, parameter,
                                                   [](const auto& p, auto& v) { p.GetData(v[0]); });
        break;
    case Parameter::PARAMETERTYPE_S32_2:
        TransferComponents<orvo::S32_2, int32_t, 2>(serializer, label, parameter,
                                                     [](const auto& p, auto& v) { p.GetData(v); });
        break;
    case Parameter::PARAMETERTYPE_S32_3:
        TransferComponents<orvo::S32_3, int32_t, 3>(serializer, label, parameter,
                                                     [](const auto& p, auto& v) { p.GetData(v); });
        break;
    case Parameter::PARAMETERTYPE_S32_4:
        TransferComponents<orvo::S32_4, int32_t, 4>(serializer, label, parameter,
                                                     [](const auto& p, auto& v) { p.GetData(v); });
        break;
    case Parameter::PARAMETERTYPE_F32:
        TransferComponents<orvo::F32, float, 1>(serializer, label, parameter,
                                                 [](const auto& p, auto& v) { p.GetData(v[0]); });
        break;
    case Parameter::PARAMETERTYPE_F32_2:
    case Parameter::PARAMETERTYPE_F32_3:
    case Parameter::PARAMETERTYPE_F32_4:
    case Parameter::PARAMETERTYPE_F32_2x2:
    case Parameter::PARAMETERTYPE_F32_3x3:
    case Parameter::PARAMETERTYPE_F32_4x4: {
        // A block of floats in the value's memory order.
        auto move = [&](auto* typed, auto value, float* floats, uint32_t count) {
            auto* p = as(typed);
            if (!reading)
                p->GetData(value);
            serializer.Identify(label);
            // The value passes through a plain float array because Floats works on one. When
            // reading, this first copy only carries the default value and Floats overwrites it;
            // when writing, it carries the parameter's data. For a 3x3 matrix it moves 9 floats,
            // 36 bytes.
            std::memcpy(floats, &value, count * sizeof(float));
            Floats(serializer, floats, count);
            std::memcpy(&value, floats, count * sizeof(float));
            if (reading && p)
                p->Set(value);
        };
        // Sixteen floats hold the largest value here, the 4x4 matrix. The null pointers passed
        // below only tell the lambda which parameter class to use and are never dereferenced.
        float floats[16] = {};
        if (type == Parameter::PARAMETERTYPE_F32_2)
            move(static_cast<orvo::F32_2*>(nullptr), oxa::Vector2(), floats, 2);
        else if (type == Parameter::PARAMETERTYPE_F32_3)
            move(static_cast<orvo::F32_3*>(nullptr), oxa::Vector3(), floats, 3);
        else if (type == Parameter::PARAMETERTYPE_F32_4)
            move(static_cast<orvo::F32_4*>(nullptr), oxa::Vector4(), floats, 4);
        else if (type == Parameter::PARAMETERTYPE_F32_2x2)
            move(static_cast<orvo::F32_2x2*>(nullptr), oxa::Matrix22(), floats, 4);
        else if (type == Parameter::PARAMETERTYPE_F32_3x3)
            move(static_cast<orvo::F32_3x3*>(nullptr), oxa::Matrix33(), floats, 9);
        else
            move(static_cast<orvo::F32_4x4*>(nullptr), oxa::Matrix44(), floats, 16);
        break;
    }
    case Parameter::PARAMETERTYPE_COLOR_F32_4:
        // Sent as four separately labelled floats, unlike F32_4, which goes as one block under a
        // single label.
        TransferComponents<orvo::COLOR_F32_4, float, 4>(
            serializer, label, parameter, [](const auto& p, auto& c) { p.Get(c[0], c[1], c[2], c[3]); });
        break;
    case Parameter::PARAMETERTYPE_COLOR_U32:
        TransferComponents<orvo::COLOR_U32, uint32_t, 1>(serializer, label, parameter,
                                                          [](const auto& p, auto& v) { p.Get(v[0]); });
        break;
    case Parameter::PARAMETERTYPE_TEXREF: {
        auto* p = as(static_cast<orvo::TEXREF*>(nullptr));
        // The default texture stands for "none": it is written unset and an
        // unset reference gives it back, so it never lands in files.
        oxa::RefPtr<orvo::Texture> texture;
        if (!reading && p->Get() != orvo::TEXREF::GetDefaultTexture())
            texture = p->Get();
        // Also done without a target, so that the stream moves past the whole texture; the local
        // reference then lets it go.
        Reference(serializer, label, texture);
        if (reading && p)
            p->Set(texture.Get());
        break;
    }
    case Parameter::PARAMETERTYPE_ENUM:
        TransferComponents<orvo::ENUM, uint32_t, 1>(serializer, label, parameter,
                                                     [](const auto& p, auto& v) { v[0] = p.Get(); });
        break;
    case Parameter::PARAMETERTYPE_BOOL:
        TransferComponents<orvo::BOOL, bool, 1>(serializer, label, parameter,
                                                 [](const auto& p, auto& v) { v[0] = p.Get(); });
        break;
    default:
        break; // cube textures and pointers are not stored
    }
}

// Where a stored record lands: the entry at its position when the stream is
// in step with the class, otherwise the first entry with its identifier; none
// when the identifier or the type differs.
uint32_t FindTarget(orvo::ParameterList& list, bool inStep, uint32_t position, uint32_t type, uint32_t id)
{
    constexpr uint32_t kNone = UINT32_MAX;
    const orvo::ParameterList::Entry* entry = nullptr;
    uint32_t index = kNone;
    // In step, the position picks the entry without a search, and the identifier is only compared
    // as a check.
    if (inStep) {
        if (position < list.GetParamNb()) {
            index = position;
            entry = list.GetParameterEntry(index);
            if (entry->m_id != id)
                return kNone;
        }
    } else if ((entry = list.GetParameterEntryFromId(id)) != nullptr) {
        // The list's entries lie in one array, so the distance from the first is the index: the
        // fourth entry gives 3.
        index = static_cast<uint32_t>(entry - list.GetParameterEntry(0));
    }
    // TransferValue casts the parameter to the class of the stored type, so an entry of another
    // type must never be returned as a target.
    if (!entry || entry->m_type != type)
        return kNone;
    return index;
}

} // namespace

template <class Kind>
void ParameterizedHelper<Kind>::Fill(orvo::ResourceParameterized& resource, oxa::Serializer&)
{
    m_written = &resource;
    m_classID = resource.GetClassID();
}

// When reading, the resource is made here and not in Create, since the values go straight into its
// parameters as they arrive. With an unknown identifier m_read stays null and the loop still reads
// every value, which leaves the stream at the end of the record. If reading throws, m_read
// releases the half-filled resource.
template <class Kind>
void ParameterizedHelper<Kind>::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "ClassID", m_classID);
    if (serializer.IsWriting()) {
        orvo::ParameterList& list = *m_written->GetParameterList();
        uint32_t version = m_written->GetVersionNumber();
        uint32_t count = list.GetParamNb();
        Field(serializer, "Class version", version);
        Field(serializer, "Param Nb", count);
        for (uint32_t i = 0; i < count; ++i) {
            const orvo::ParameterList::Entry* entry = list.GetParameterEntry(i);
            uint32_t type = entry->m_type;
            uint32_t id = entry->m_id;
            Field(serializer, "Type", type);
            Field(serializer, "Id", id);
            TransferValue(serializer, type, LabelOf(entry), list.GetParameter(i, m_written));
        }
        return;
    }
    // The factory exists only while the rendering core runs.
    if (orvo::GetInitCount() > 0)
        m_read.Reset(orvo::ResourceParameterizedFactory::Create(m_classID));
    uint32_t version = 0;
    uint32_t count = 0;
    Field(serializer, "Class version", version);
    Field(serializer, "Param Nb", count);
    orvo::ParameterList* list = m_read ? m_read->GetParameterList() : nullptr;
    // Both version and count must agree. A file with version 2 and 5 parameters is matched by
    // position against a class with the same numbers; against version 3, or 6 parameters, every
    // record is looked up by identifier.
    const bool inStep = list && version == m_read->GetVersionNumber() && count == list->GetParamNb();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        uint32_t id = 0;
        Field(serializer, "Type", type);
        Field(serializer, "Id", id);
        const uint32_t target = list ? FindTarget(*list, inStep, i, type, id) : UINT32_MAX;
        if (target == UINT32_MAX) {
            // The record carries no length, so the only way past an unmatched value is to read it
            // by its type. Parameters that no record reaches keep the values they had when the
            // resource was made.
            TransferValue(serializer, type, " ", nullptr);
            continue;
        }
        TransferValue(serializer, type, LabelOf(list->GetParameterEntry(target)),
                      list->GetParameter(target, m_read.Get()));
    }
}

template <class Kind>
CreatedResource ParameterizedHelper<Kind>::Create(oxa::Serializer&)
{
    // Thrown only after Serialize has consumed all fields, so a reference that meets it can read
    // as unset and the load continues behind this record. An identifier of 0x1A is printed as
    // 0x0000001A.
    if (!m_read) {
        char text[128];
        std::snprintf(text, sizeof(text), "No class is registered under the class identifier 0x%08X.",
                      static_cast<unsigned>(m_classID));
        throw UnknownClassException(text);
    }
    return {m_read.Take(), true};
}

// The member definitions stand in this source file, so a further kind used from another one needs
// its own instantiation here.
template struct ParameterizedHelper<orvo::RenderMethod>;
template struct ParameterizedHelper<orvo::Effect>;
template struct ParameterizedHelper<orvo::Light>;

void RegisterParameterizedResources()
{
    static ResourceDescriptor<RenderMethodHelper> renderMethod("orvo::RenderMethod");
    static ResourceDescriptor<EffectHelper> effect("orvo::Effect");
    static ResourceDescriptor<LightHelper> light("orvo::Light");
}

} // namespace orvo_loader
