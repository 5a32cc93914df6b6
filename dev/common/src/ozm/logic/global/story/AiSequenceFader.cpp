/*
 * Drives a sequence fader from the number held in a state variable. The init file gives the
 * geometries, the variable and whether the count is inverted. Activation builds the fader, adds
 * the geometries in list order and connects to changes of the variable, and from then on a change
 * recomputes the count and passes it to the fader, until deactivation disconnects and destroys it.
 */
#include <ozm_ai_global/AiSequenceFader.h>

#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_base/Any.h>

#include <algorithm>
#include <cstdio>

namespace ai {

namespace {

// The whole-number kinds a state variable may hold for a count; anything
// else counts as 0, and so do negative numbers.
int64_t CountOf(const ozm_base::Any& value)
{
    // The 64-bit result holds the full range of both 32-bit kinds, so a large unsigned value does
    // not turn negative before GetShownCount clamps it.
    if (const int8_t* v = value.Get<int8_t>())
        return *v;
    if (const uint8_t* v = value.Get<uint8_t>())
        return *v;
    if (const uint32_t* v = value.Get<uint32_t>())
        return *v;
    if (const int32_t* v = value.Get<int32_t>())
        return *v;
    return 0;
}

} // namespace

Ai* AiSequenceFader::Create() { return CreateLogic<AiSequenceFader>(); }

AiSequenceFader::AiSequenceFader() = default;
AiSequenceFader::~AiSequenceFader() = default;

void AiSequenceFader::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_geometryCount", m_geometryCount, 1u);
    init.ReadMember("m_invertCount", m_invertCount, false);
    init.ReadMember("m_visibilityVariable", m_visibilityVariable, ResPtr(""));
    // Each geometry takes an entry of the file: a count beyond them is cut.
    m_geometryCount = init.ClampCount(m_geometryCount);
    // Emptied first so that loading again replaces the list instead of adding to it.
    m_geometry.clear();
    for (uint32_t i = 0; i < m_geometryCount; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "m_geometry[%u]", i);
        ResPtr geometry;
        init.ReadMember(key, geometry, ResPtr(""));
        m_geometry.push_back(geometry);
    }
}

void AiSequenceFader::OnActivate()
{
    m_sequenceFader = std::make_unique<SequenceFader>(SequenceFader::FADING_METHOD_VERTEX_DIFFUSE_ALPHA);
    for (ResPtr& geometry : m_geometry)
        m_sequenceFader->AddGeometry(geometry);
    Connect(VariableGetSignalValueChanged(m_visibilityVariable), this, &AiSequenceFader::OnVariableValueChanged, 0);
    // The signal reports changes, so the value the variable already has must be applied here.
    UpdateVisibility();
}

void AiSequenceFader::OnDesactivate()
{
    if (m_visibilityVariable.Exist())
        DisableConnection(VariableGetSignalValueChanged(m_visibilityVariable), this,
                          &AiSequenceFader::OnVariableValueChanged);
    m_sequenceFader.reset();
}

uint32_t AiSequenceFader::GetShownCount() const
{
    ResPtr variable(m_visibilityVariable);
    const int64_t count = static_cast<int64_t>(m_geometryCount);
    // With 5 geometries, a value of 7 is cut to 5 and inverts to 0, while 2 inverts to 3. Clamping
    // before the subtraction keeps the inverted count within 0 to 5.
    const int64_t value = std::clamp<int64_t>(CountOf(VariableGetValue(variable)), 0, count);
    return static_cast<uint32_t>(m_invertCount ? count - value : value);
}

void AiSequenceFader::UpdateVisibility()
{
    // The fader exists from activation to deactivation; outside that span there is nothing to
    // update.
    if (m_sequenceFader)
        m_sequenceFader->SetTo(GetShownCount());
}

void AiSequenceFader::OnVariableValueChanged(tavik::Resource*) { UpdateVisibility(); }

} // namespace ai
