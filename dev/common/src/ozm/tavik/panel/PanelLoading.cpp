/*
 * Fills a panel from one of two sources: a binary record read by Serialize, or a text section read
 * by LoadParameters. Either way AfterLoad runs once the values are in, building the plane from
 * them and leaving it hidden. Orientations and animations are stored under the state resource
 * found by its name, so the states have to be loaded before whatever refers to them. Animation
 * keys from both sources go through StoreAnimation, which expands them into one orientation per
 * frame.
 */
#include <ozm_tavik/PanelResource.h>

#include "core/Warning.h"
#include "panel/RecordCounts.h"
#include "resource/SerializedFields.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>

#include <ozm_base/Any.h>
#include <ozm_base/CStringUtil.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

namespace tavik {

namespace {

// FindState looks the container up by this name, and LoadParameters gives it to the container it
// makes, so the two have to agree.
constexpr const char* kStatesName = "states";
constexpr const char* kComponentsName = "components";
// The smallest stored orientation (an empty name and four floats) and key.
constexpr uint32_t kOrientationBytes = 4 * sizeof(float);
constexpr uint32_t kAnimationKeyBytes = sizeof(uint32_t) + 4 * sizeof(float);

// Gives an empty string for a section without a name, so callers can pass the result straight to
// strcmp.
const char* SectionName(oxa::ParsedSection* section)
{
    oxa::ParsedEntry* name = section->GetName();
    const char* text = name ? name->GetIdentifier() : nullptr;
    return text ? text : "";
}

// Reads x, y, z and w from four parameters in a row, starting at first. A missing parameter keeps
// its part of the identity rotation. Callers whose parameter 0 holds a state name or a frame
// number pass 1 and so read parameters 1 to 4.
oxa::Quaternion ReadQuaternion(oxa::ParsedEntry* entry, uint32_t first)
{
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (uint32_t i = 0; i < 4; ++i) {
        if (const char* text = entry->GetParameter(first + i))
            ozm_base::CStringUtil::ToType(text, values[i]);
    }
    return oxa::Quaternion(values[0], values[1], values[2], values[3]);
}

// Whether a float, its fraction dropped, is a value of T: a number outside
// an integer type's range (or not a number) has no value there, and
// converting it would be undefined.
template <class T>
bool FloatFits(float value)
{
    // Bool is left out because any float converts to it, zero giving false and the rest true. A
    // float target needs no check either.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // One past the type's largest value, a power of two a float holds.
        const float limit = std::ldexp(1.0f, std::numeric_limits<T>::digits);
        // For uint32_t the limit is 4294967296, which itself fails. The lower bound of an unsigned
        // type is above -1 rather than 0, since -0.5 loses its fraction and becomes 0.
        // Not-a-number fails each comparison and is refused.
        if constexpr (std::is_signed_v<T>)
            return value >= -limit && value < limit;
        else
            return value > -1.0f && value < limit;
    } else {
        return true;
    }
}

// A typed parameter entry read as a number, whatever numeric type it names;
// false when it is none, or a number the value's type cannot hold.
template <class T>
bool ReadTyped(oxa::ParsedEntry* entry, T& out)
{
    ozm_base::Any value;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry))
        return false;
    // The stored type decides which branch answers. The output is written just before success, so
    // a caller's default survives a failed read.
    if (const float* f = value.Get<float>()) {
        if (!FloatFits<T>(*f))
            return false;
        out = static_cast<T>(*f);
    } else if (const uint32_t* u = value.Get<uint32_t>())
        out = static_cast<T>(*u);
    else if (const uint16_t* s = value.Get<uint16_t>())
        out = static_cast<T>(*s);
    else if (const bool* b = value.Get<bool>())
        out = static_cast<T>(*b);
    else
        return false;
    return true;
}

} // namespace

// --- Binary record.

void PanelResource::Serialize(oxa::Serializer& serializer)
{
    // The parameters come first because AfterLoad builds the plane from them. Writing ends after
    // this call, as the steps below only set up a panel that was just read.
    SerializeParameters(serializer);
    if (!serializer.IsReading())
        return;
    AfterLoad();
    SetLayerNodeType(Node::LAYER_NODE_PANEL);
    // The comparison is strict: a panel exactly at the limit keeps its layer.
    if (m_Distance > kFarLayerDistance)
        SetLayerIndex(kFarLayerIndex);
    // SetPriority passes over render tasks that do not exist yet, so it has to follow the building
    // done in AfterLoad.
    SetPriority(PriorityOf(m_Distance));
    SortUsingPriority(true);
}

// The order of the calls is the layout of the record: moving or adding a field here makes records
// already stored unreadable.
void PanelResource::SerializeParameters(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    serializer.Serialize(m_Distance);
    serializer.Serialize(m_Width);
    serializer.Serialize(m_Height);
    serializer.Serialize(m_SubdivX);
    serializer.Serialize(m_SubdivY);
    serializer.Serialize(m_Spherised);
    // The flag is kept by the base class, so it travels through a local: its present value is what
    // gets written, and a value read is applied below.
    bool intersectable = AreCollisionEventsEnabled();
    serializer.Serialize(intersectable);
    if (!serializer.IsReading())
        return;
    EnableCollisionEvents(intersectable);

    bool hasStates = false;
    serializer.Serialize(hasStates);
    if (hasStates) {
        uint32_t classId = 0;
        serializer.Serialize(classId);
        Resource* states = ResourceLoader::Create(classId, serializer);
        // The type is checked before the cast, and AddResource has to accept the container before
        // m_States may point to it.
        if (states && states->IsInstanceOf(ContainerResource::GetStaticType()) && AddResource(states)) {
            m_States = static_cast<ContainerResource*>(states);
            BuildVideoCallbackMap(m_States);
        } else if (states) {
            TAVIK_WARNING("Panel \"%s\": its states are not a container, ignored", GetName());
            // A resource that has a parent belongs to that parent; one that nobody took is still
            // owned here and has to be deleted.
            if (!states->GetParent())
                delete states;
        }
    }
    // Both calls find states by name in the container added above, so they cannot move ahead of
    // it.
    SerializeOrientations(serializer);
    SerializeAnimations(serializer);
    m_DepthProviders.SerializeConstant(serializer);
    m_DepthProviders.SerializeAnimate(serializer);
}

void PanelResource::SerializeOrientations(oxa::Serializer& serializer)
{
    uint32_t count = 0;
    serializer.Serialize(count);
    // The count comes from the record, so it is checked against the 16 bytes that even an
    // orientation with an empty name takes, before the loop relies on it.
    CheckRecordCount(serializer, count, kOrientationBytes, "Panel record: orientation count beyond the data");
    for (uint32_t i = 0; i < count; ++i) {
        oxa::BasicString name;
        SerializeScrambledBlock(serializer, name);
        oxa::Quaternion orientation(0.0f, 0.0f, 0.0f, 1.0f);
        serializer.Begin();
        serializer.Serialize(orientation.x);
        serializer.Serialize(orientation.y);
        serializer.Serialize(orientation.z);
        serializer.Serialize(orientation.w);
        serializer.End();
        // A name that matches no state gives the null key, which is also the key ResetState looks
        // up when the panel is set to no state. A later entry for the same key replaces the
        // earlier one.
        m_Orientations[FindState(name.c_str())] = orientation;
    }
}

void PanelResource::SerializeAnimations(oxa::Serializer& serializer)
{
    uint32_t count = 0;
    serializer.Serialize(count);
    // Eight bytes is the least an animation takes: its frame count and its key count, with an
    // empty name and no keys.
    CheckRecordCount(serializer, count, 2 * sizeof(uint32_t), "Panel record: animation count beyond the data");
    for (uint32_t i = 0; i < count; ++i) {
        oxa::BasicString name;
        SerializeScrambledBlock(serializer, name);
        uint32_t frames = 0;
        uint32_t keyCount = 0;
        serializer.Serialize(frames);
        serializer.Serialize(keyCount);
        // The frame count sets the size of the table StoreAnimation allocates, yet no bytes in the
        // record stand behind it. The size of the data therefore cannot bound it, and it needs a
        // limit of its own.
        if (frames > kMaxAnimationFrames)
            throw oxa::Exception("Panel record: animation frame count too large");
        CheckRecordCount(serializer, keyCount, kAnimationKeyBytes, "Panel record: key count beyond the data");
        std::vector<std::pair<uint32_t, oxa::Quaternion>> keys;
        for (uint32_t k = 0; k < keyCount; ++k) {
            uint32_t frame = 0;
            oxa::Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
            serializer.Serialize(frame);
            serializer.Begin();
            serializer.Serialize(value.x);
            serializer.Serialize(value.y);
            serializer.Serialize(value.z);
            serializer.Serialize(value.w);
            serializer.End();
            keys.emplace_back(frame, value);
        }
        StoreAnimation(FindState(name.c_str()), frames, keys);
    }
}

// Builds a table with one orientation per frame, frame 1 at index 0. With 5 frames and keys A at 2
// and B at 4, the first key fills frames 1 to 5 with A and the second overwrites 4 and 5, giving A
// A A B B. Keys apply in list order, so one with a lower frame than those before it overwrites
// them from its frame on. Without a valid key the table holds identity rotations.
void PanelResource::StoreAnimation(Resource* state, uint32_t count,
                                   std::vector<std::pair<uint32_t, oxa::Quaternion>>& keys)
{
    Animation animation(count, oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    bool first = true;
    for (const auto& [frame, value] : keys) {
        // Frame 0 would index before the table. A skipped key leaves first set, so the next valid
        // key still fills the frames before it.
        if (frame == 0 || frame > count) {
            TAVIK_WARNING("Panel \"%s\": orientation key of frame %u outside 1..%u, skipped", GetName(), frame, count);
            continue;
        }
        // Frames before the first key take its value; each key holds until
        // the next one.
        for (uint32_t f = first ? 1 : frame; f <= count; ++f)
            animation[f - 1] = value;
        first = false;
    }
    m_Animations[state] = std::move(animation);
}

// Gives null both when the panel has no container of states and when the container lacks the name.
Resource* PanelResource::FindState(const char* name) const
{
    Resource* states = const_cast<PanelResource*>(this)->FindResourceInHolder(kStatesName);
    return states ? states->FindResourceInHolder(name) : nullptr;
}

// The plane stays hidden until SetState makes it visible.
void PanelResource::AfterLoad()
{
    BuildPanel();
    Visible(false);
    ShowWireframe(false);
}

// --- Text description.

oxa::ParsedSection* PanelResource::FindParamSection(oxa::ParsedRoot* file, const char* name)
{
    if (!file || !name)
        return nullptr;
    // Looks through the top level of the file and returns the first section with the name.
    for (auto it = file->GetBegin(); it != file->GetEnd(); ++it) {
        oxa::ParsedNode* node = *it;
        const char* identifier = node ? node->GetIdentifier() : nullptr;
        if (node->GetType() == oxa::ParsedNode::kSection && identifier && std::strcmp(identifier, name) == 0)
            return static_cast<oxa::ParsedSection*>(node);
    }
    return nullptr;
}

void PanelResource::LoadParameters(oxa::ParsedFile* file, void*)
{
    // A file without a section for this panel changes nothing, and AfterLoad is not reached.
    oxa::ParsedSection* section = FindParamSection(file, ResourceName());
    if (!section)
        return;
    // The containers have to exist before the loop meets the sections that fill them. One already
    // present is reused. The unique_ptr lets go only once AddResource has accepted the container,
    // so a refused one is freed.
    if (!m_States) {
        auto states = std::make_unique<ContainerResource>();
        states->SetName(kStatesName);
        if (AddResource(states.get()))
            m_States = states.release();
    }
    if (!m_Components) {
        auto components = std::make_unique<ContainerResource>();
        components->SetName(kComponentsName);
        if (AddResource(components.get()))
            m_Components = components.release();
    }
    uint32_t typed = 0;
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        oxa::ParsedNode* node = *it;
        const char* identifier = node->GetIdentifier() ? node->GetIdentifier() : "";
        if (node->GetType() == oxa::ParsedNode::kEntry) {
            auto* entry = static_cast<oxa::ParsedEntry*>(node);
            if (typed < 6) {
                // The first six entries are the plane's values, in order.
                bool ok = false;
                // The position moves on even when the value is unreadable. If the third entry
                // fails, the height keeps its default and the fourth still goes to m_SubdivX.
                switch (typed++) {
                case 0: ok = ReadTyped(entry, m_Distance); break;
                case 1: ok = ReadTyped(entry, m_Width); break;
                case 2: ok = ReadTyped(entry, m_Height); break;
                case 3: ok = ReadTyped(entry, m_SubdivX); break;
                case 4: ok = ReadTyped(entry, m_SubdivY); break;
                default: ok = ReadTyped(entry, m_Spherised); break;
                }
                if (!ok)
                    TAVIK_WARNING("Panel \"%s\": parameter \"%s\" unreadable, default kept", GetName(), identifier);
                continue;
            }
            // From the seventh entry on, the name decides. The first six go by position, so an
            // orientation placed among them would be read as a plane value.
            if (std::strcmp(identifier, "orientation") == 0) {
                const char* state = entry->GetParameter(0);
                // The state is looked up at once. An orientation listed ahead of the section that
                // loads its state finds nothing and lands under the null key.
                m_Orientations[m_States && state ? m_States->FindResourceInHolder(state) : nullptr] =
                    ReadQuaternion(entry, 1);
            } else if (std::strcmp(identifier, "intersectable") == 0) {
                bool intersectable = false;
                if (ReadTyped(entry, intersectable))
                    EnableCollisionEvents(intersectable);
            } else if (std::strcmp(identifier, "object_distance") == 0) {
                m_DepthProviders.Load(entry);
            }
            continue;
        }
        if (node->GetType() != oxa::ParsedNode::kSection)
            continue;
        auto* child = static_cast<oxa::ParsedSection*>(node);
        if (std::strcmp(identifier, "resource_holder") == 0) {
            const char* name = SectionName(child);
            if (std::strcmp(name, kComponentsName) == 0 && m_Components) {
                m_Components->LoadChildren(child);
            } else if (std::strcmp(name, kStatesName) == 0 && m_States) {
                m_States->LoadChildren(child);
                // The children have to be loaded first, since the connections are made to the
                // videos found among them.
                BuildVideoCallbackMap(m_States);
            }
        } else if (std::strcmp(identifier, "animation") == 0) {
            Resource* state = m_States ? m_States->FindResourceInHolder(SectionName(child)) : nullptr;
            uint32_t frames = 0;
            std::vector<std::pair<uint32_t, oxa::Quaternion>> keys;
            // The first entry of the section is the frame count. The others are keys, with the
            // frame in parameter 0 and the quaternion in 1 to 4.
            bool first = true;
            for (auto item = child->GetBegin(); item != child->GetEnd(); ++item) {
                if ((*item)->GetType() != oxa::ParsedNode::kEntry)
                    continue;
                auto* entry = static_cast<oxa::ParsedEntry*>(*item);
                if (first) {
                    first = false;
                    if (!ReadTyped(entry, frames) || frames > kMaxAnimationFrames) {
                        TAVIK_WARNING("Panel \"%s\": animation frame count unreadable or too large", GetName());
                        // With no frames, StoreAnimation skips each key and stores an empty table,
                        // for which OnVideoFrameChanged leaves the panel where it is.
                        frames = 0;
                    }
                    continue;
                }
                // A key without a frame number stays at 0, which StoreAnimation skips with a
                // warning.
                uint32_t frame = 0;
                if (const char* text = entry->GetParameter(0))
                    ozm_base::CStringUtil::ToType(text, frame);
                keys.emplace_back(frame, ReadQuaternion(entry, 1));
            }
            StoreAnimation(state, frames, keys);
        } else if (std::strcmp(identifier, "object_distance_animation") == 0) {
            m_DepthProviders.Load(child);
        }
    }
    // Comes after the loop because the plane is built from the sizes and subdivisions just read.
    AfterLoad();
}

} // namespace tavik
