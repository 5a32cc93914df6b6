/*
 * Keeps an ordered list of ripple modifiers and applies it to one geometry on each frame signal.
 * The list owns its modifiers through plain pointers: loading and AddModifier create them,
 * RemoveModifier and Clear delete them. The other methods address a modifier by its position,
 * which changes when modifiers are removed or switched. They look it up through GetModifier, and a
 * position past the end makes them do nothing.
 */
#include <ozm_ai_tavik/AiRipple.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/RippleModifier.h>

#include <base/Vector3.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace ai {

namespace {
constexpr uint32_t kFrameLevel = 5;

// Builds the key of one list entry: "factor" and 2 give "factor[2]". The longest key used here has
// 21 characters, so with brackets and a ten-digit index it stays well within the 64 bytes.
std::string Indexed(const char* key, uint32_t index)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s[%u]", key, index);
    return text;
}
} // namespace

const ozm_base::Class AiRipple::ms_class("AiRipple", Ai::GetStaticType(), 0, nullptr);

Ai* AiRipple::Create() { return CreateLogic<AiRipple>(); }

AiRipple::~AiRipple() { Clear(); }

void AiRipple::OnLoadInitStruct(InitStruct& init)
{
    oxa::BasicString name;
    init.ReadMember("m_numModifier", m_numModifier, 0u);
    init.ReadMember("m_geometryToRipple", name, oxa::BasicString(""));
    m_geometryToRipple = name;
    // A count past the entries left in the file describes modifiers that
    // are not there: each takes at least one entry.
    const uint32_t count = init.ClampCount(m_numModifier);
    for (uint32_t i = 0; i < count; ++i) {
        // Held by the unique_ptr while the settings are read, so an exception on the way does not
        // leak it.
        std::unique_ptr<tavik::rippleModifier> modifier(new tavik::rippleModifier());
        bool flag = false;
        float value = 0.0f;
        // The temporary string lives until the end of the whole call, so its c_str() stays valid
        // for the read.
        init.ReadMember(Indexed("isPlanar", i).c_str(), flag, false);
        modifier->SetIsPlanar(flag);
        // Reads one setting in two steps: a fixed value, then the name of an interpolator that may
        // drive it. The value is set in either case, and the driver only if the named resource
        // exists.
        const auto driven = [&](const char* key, const char* driverKey, float fallback,
                                void (tavik::rippleModifier::*set)(float),
                                void (*setDriver)(ResPtr&, tavik::rippleModifier*)) {
            init.ReadMember(Indexed(key, i).c_str(), value, fallback);
            (modifier.get()->*set)(value);
            init.ReadMember(Indexed(driverKey, i).c_str(), name, oxa::BasicString(""));
            ResPtr driver(name.c_str());
            if (driver.Exist())
                setDriver(driver, modifier.get());
        };
        driven("amplitude", "amplitudeInterpolator", 0.02f, &tavik::rippleModifier::SetAmplitude,
               &SetRippleModifierAmplitudeInterpolator);
        driven("factor", "factorInterpolator", 0.02f, &tavik::rippleModifier::SetFactor,
               &SetRippleModifierFactorInterpolator);
        driven("frequency", "frequencyInterpolator", 25.0f, &tavik::rippleModifier::SetFrequency,
               &SetRippleModifierFrequencyInterpolator);
        init.ReadMember(Indexed("invertAlpha", i).c_str(), flag, false);
        modifier->SetIsVertexWeightInverted(flag);
        init.ReadMember(Indexed("useVertexWeight", i).c_str(), flag, true);
        modifier->SetUseVertexWeight(flag);
        oxa::Vector3 normal(0.0f, -1.0f, 0.0f);
        init.ReadMember(Indexed("vectorNormalToPlane", i).c_str(), normal, oxa::Vector3(0.0f, -1.0f, 0.0f));
        modifier->SetVectorNormalToPlane(normal);
        // Comes after the three driven settings, because they are what gives the modifier its
        // interpolators.
        modifier->ConnectToInterpolators();
        // Added before the release: if push_back throws, the unique_ptr still owns the modifier
        // and frees it.
        m_modifiers.push_back(modifier.get());
        modifier.release();
    }
}

void AiRipple::OnActivate() { Connect(EngineGetSignalDoFrame(), this, &AiRipple::OnPlayNextFrame, kFrameLevel); }

void AiRipple::OnPlayNextFrame(uint32_t elapsed, uint32_t) { DoRipple(elapsed); }

void AiRipple::DoRipple(uint32_t elapsed)
{
    // A missing geometry skips the frame without touching the connection, so the ripple sets in
    // once the resource exists.
    if (m_geometryToRipple.Exist())
        GeometryApplyRippleModifiers(m_geometryToRipple, m_modifiers, elapsed);
}

// Switches the connection made in OnActivate back on after Stop. The modifiers and their settings
// are kept in between.
void AiRipple::Start() { EnableConnection(EngineGetSignalDoFrame(), this, &AiRipple::OnPlayNextFrame); }

void AiRipple::Stop() { DisableConnection(EngineGetSignalDoFrame(), this, &AiRipple::OnPlayNextFrame); }

// The new modifier goes to the end with its constructor's settings, so its index is the count
// before the call.
void AiRipple::AddModifier()
{
    std::unique_ptr<tavik::rippleModifier> modifier(new tavik::rippleModifier());
    m_modifiers.push_back(modifier.get());
    modifier.release();
}

// Walks the list from the front, so the cost grows with the index. With 3 modifiers, index 3 gives
// null. The list keeps ownership, and the pointer is good only until that modifier is removed or
// the list is cleared.
tavik::rippleModifier* AiRipple::GetModifier(const uint32_t& index)
{
    if (index >= m_modifiers.size())
        return nullptr;
    return *std::next(m_modifiers.begin(), static_cast<std::ptrdiff_t>(index));
}

void AiRipple::RemoveModifier(const uint32_t& index)
{
    tavik::rippleModifier* const modifier = GetModifier(index);
    if (!modifier)
        return;
    // Each pointer is in the list once, so this takes out a single entry. Those behind it move up:
    // after removing 1 of 0, 1, 2 the former 2 answers to 1.
    m_modifiers.remove(modifier);
    delete modifier;
}

// Exchanges the pointers, not the modifiers, so a pointer from GetModifier still leads to the same
// settings afterwards. Equal positions change nothing, and if either is past the end the order
// stays as it was.
void AiRipple::SwitchModifiers(const uint32_t& a, const uint32_t& b)
{
    ModifierList::iterator first = m_modifiers.end();
    ModifierList::iterator second = m_modifiers.end();
    uint32_t position = 0;
    for (auto entry = m_modifiers.begin(); entry != m_modifiers.end(); ++entry, ++position) {
        if (position == a)
            first = entry;
        if (position == b)
            second = entry;
    }
    if (first != m_modifiers.end() && second != m_modifiers.end())
        std::swap(*first, *second);
}

// Counts the list itself, not m_numModifier, which holds the number read at loading and does not
// follow later additions or removals.
void AiRipple::GetNumModifiers(uint32_t& out) const { out = static_cast<uint32_t>(m_modifiers.size()); }

void AiRipple::GetGeometryToRipple(ResPtr& out) const { out = m_geometryToRipple; }

void AiRipple::SetAmplitude(const uint32_t& index, const float& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetAmplitude(value);
}

void AiRipple::SetFactor(const uint32_t& index, const float& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetFactor(value);
}

void AiRipple::SetFrequency(const uint32_t& index, const float& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetFrequency(value);
}

// For an index past the end out keeps its old value, so a caller should set it beforehand to tell
// the two cases apart. The other getters by index behave the same way.
void AiRipple::GetAmplitude(const uint32_t& index, float& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->GetAmplitude();
}

void AiRipple::GetFactor(const uint32_t& index, float& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->GetFactor();
}

void AiRipple::GetFrequency(const uint32_t& index, float& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->GetFrequency();
}

void AiRipple::SetIsPlanar(const uint32_t& index, const bool& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetIsPlanar(value);
}

void AiRipple::SetIsVertexWeightInverted(const uint32_t& index, const bool& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetIsVertexWeightInverted(value);
}

void AiRipple::SetUseVertexWeight(const uint32_t& index, const bool& value)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetUseVertexWeight(value);
}

void AiRipple::GetIsPlanar(const uint32_t& index, bool& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->IsPlanar();
}

void AiRipple::GetIsVertexWeightInverted(const uint32_t& index, bool& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->IsVertexWeightInverted();
}

void AiRipple::GetUseVertexWeight(const uint32_t& index, bool& out)
{
    if (const tavik::rippleModifier* modifier = GetModifier(index))
        out = modifier->UseVertexWeight();
}

// The vector is passed on as given; no scaling to unit length happens here.
void AiRipple::SetVectorNormalToPlane(const uint32_t& index, const float& x, const float& y, const float& z)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        modifier->SetVectorNormalToPlane(oxa::Vector3(x, y, z));
}

void AiRipple::GetVectorNormalToPlane(const uint32_t& index, float& x, float& y, float& z)
{
    // The three outputs are written together or not at all.
    if (const tavik::rippleModifier* modifier = GetModifier(index)) {
        const oxa::Vector3& normal = modifier->GetVectorNormalToPlane();
        x = normal.x;
        y = normal.y;
        z = normal.z;
    }
}

// Uses the same helper as loading, but for a modifier that is already in the list.
void AiRipple::SetAmplitudeInterpolator(const uint32_t& index, ResPtr& interpolator)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        SetRippleModifierAmplitudeInterpolator(interpolator, modifier);
}

void AiRipple::SetFactorInterpolator(const uint32_t& index, ResPtr& interpolator)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        SetRippleModifierFactorInterpolator(interpolator, modifier);
}

void AiRipple::SetFrequencyInterpolator(const uint32_t& index, ResPtr& interpolator)
{
    if (tavik::rippleModifier* modifier = GetModifier(index))
        SetRippleModifierFrequencyInterpolator(interpolator, modifier);
}

// Deletes the modifiers and then empties the list, so a second call, such as the one from the
// destructor, finds nothing to delete twice. Pointers handed out by GetModifier are invalid from
// here on.
void AiRipple::Clear()
{
    for (tavik::rippleModifier* modifier : m_modifiers)
        delete modifier;
    m_modifiers.clear();
}

} // namespace ai
