/*
 * Sways a panel by skewing or rotating it about a pivot, driven by the engine's frame signal.
 * LoadParameters reads the motion, angles, pivot and timing, and PrepareAnimation then shifts the
 * vertices so that the pivot lies at the local origin. SetState derives the factors for the motion
 * and connects the frame slot, so it must come after loading. From then on OnDoFrame advances the
 * phase angle and writes a fresh local matrix to the pivot node, while Activate and Deactivate
 * switch the slot on and off.
 */
#include <ozm_tavik/AnimatedPanel.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ParameterFactory.h>

#include <ozm_base/Any.h>
#include <ozm_base/CStringUtil.h>

#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>

#include <base/MathUtil.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cmath>
#include <cstring>

namespace tavik {

const ozm_base::Class AnimPanelResource::ms_class("AnimPanelResource", &PanelResource::ms_class, 0, nullptr);

namespace {

// Radians per degree divided by four, because the sway value in OnDoFrame runs from 0 to 4.
constexpr float kQuarterRadiansPerDegree = 0.004363323f;

bool ReadFloat(oxa::ParsedEntry* entry, float& out)
{
    ozm_base::Any value;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry))
        return false;
    // Only a float is accepted; another type returns false and `out` keeps its value.
    if (const float* f = value.Get<float>()) {
        out = *f;
        return true;
    }
    return false;
}

void ReadPair(oxa::ParsedEntry* entry, float& first, float& second)
{
    if (const char* text = entry->GetParameter(0))
        ozm_base::CStringUtil::ToType(text, first);
    if (const char* text = entry->GetParameter(1))
        ozm_base::CStringUtil::ToType(text, second);
}

} // namespace

AnimPanelResource::AnimPanelResource() = default;

AnimPanelResource::~AnimPanelResource()
{
    // The slot calls back into this object, so it goes before the other members.
    m_FrameSlot.reset();
}

Resource* AnimPanelResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<AnimPanelResource>(serializer);
}

void AnimPanelResource::Activate()
{
    PanelResource::Activate();
    // A slot that found no engine to connect to in SetState is not enabled.
    if (m_FrameSlot && !m_FrameSlot->IsEnabled() && m_FrameSlot->IsConnected())
        m_FrameSlot->Enable();
}

void AnimPanelResource::Deactivate()
{
    PanelResource::Deactivate();
    if (m_FrameSlot && m_FrameSlot->IsEnabled())
        m_FrameSlot->Disable();
}

void AnimPanelResource::LoadParameters(oxa::ParsedFile* file, void* userData)
{
    PanelResource::LoadParameters(file, userData);
    oxa::ParsedSection* section = FindParamSection(file, ResourceName());
    if (!section) {
        // The panel still needs its placement at the right distance when it has no parameters.
        PrepareAnimation();
        return;
    }
    // Entries are told apart by position alone: motion name, frequency, angle pair, pivot pair,
    // phase. Other nodes do not advance the count.
    uint32_t step = 0;
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if ((*it)->GetType() != oxa::ParsedNode::kEntry)
            continue;
        auto* entry = static_cast<oxa::ParsedEntry*>(*it);
        switch (step++) {
        case 0: {
            ozm_base::Any value;
            const oxa::BasicString* text = nullptr;
            if (ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry))
                text = value.Get<oxa::BasicString>();
            const char* name = text ? text->c_str() : "";
            m_Type = std::strcmp(name, "skewh") == 0    ? ANIMATION_SKEW_H
                     : std::strcmp(name, "skewv") == 0  ? ANIMATION_SKEW_V
                     : std::strcmp(name, "rotate") == 0 ? ANIMATION_ROTATE
                                                        : ANIMATION_NONE;
            if (m_Type == ANIMATION_NONE)
                step = 5; // nothing more is read for a still panel
            break;
        }
        case 1:
            if (!ReadFloat(entry, m_Frequency))
                TAVIK_WARNING("Animated panel \"%s\": frequency unreadable", GetName());
            break;
        case 2:
            ReadPair(entry, m_MinAngle, m_MaxAngle);
            break;
        case 3:
            ReadPair(entry, m_PivotU, m_PivotV);
            break;
        case 4:
            if (!ReadFloat(entry, m_Phase))
                TAVIK_WARNING("Animated panel \"%s\": phase unreadable", GetName());
            break;
        default:
            break;
        }
    }
    PrepareAnimation();
}

// Shifts the vertices by (x, z) and the placement by the opposite amount, so the panel stays in
// place while its pivot moves to the origin. Rotating with width 2 and m_PivotU 1 gives x = -1:
// vertices move by -1, the placement by +1. The shift adds to the present positions, so repeating
// it on the same vertices would move them again.
void AnimPanelResource::PrepareAnimation()
{
    const float width = GetWidth();
    const float height = GetHeight();
    float x = 0.0f;
    float z = 0.0f;
    switch (m_Type) {
    case ANIMATION_SKEW_H:
        // A horizontal skew depends on the height alone, so only the pivot's z counts; the
        // vertical skew likewise needs only x.
        z = m_PivotV * height * -0.5f;
        break;
    case ANIMATION_SKEW_V:
        x = m_PivotU * width * -0.5f;
        break;
    case ANIMATION_ROTATE:
        x = m_PivotU * width * -0.5f;
        z = m_PivotV * height * -0.5f;
        break;
    default:
        break;
    }
    oxa::Matrix44 placement;
    placement.SetTranslation(oxa::Vector3(-x, GetDistance(), -z));
    SetPlacementMatrix(placement);
    orvo::RenderTask* task = GetRenderTask();
    auto* primitive = task ? dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive()) : nullptr;
    orvo::ArrayVertexPos* positions = primitive ? primitive->GetArrayVertexPos() : nullptr;
    if (!positions)
        return;
    oxa::Vector3* elements = nullptr;
    positions->ModifyBegin(elements);
    for (uint32_t i = 0; i < positions->GetNumberOfElements(); ++i) {
        elements[i].x += x;
        elements[i].z += z;
    }
    positions->ModifyEnd();
}

void AnimPanelResource::SetState(Resource* state)
{
    PanelResource::SetState(state);
    if (m_Type == ANIMATION_NONE)
        return;
    m_SkewBase = std::tan(m_MinAngle * kRadiansPerDegree);
    // The quarter matches a sway value of 0 to 4. Angles of 0 and 45 degrees give base 0 and range
    // 0.25, so the skew runs from 0 to 1.
    m_SkewRange = (std::tan(m_MaxAngle * kRadiansPerDegree) - m_SkewBase) * 0.25f;
    // The phase acts as a delay in seconds: frequency 0.5 and phase 1 start at -pi, and after 1000
    // ms the angle reaches 0.
    m_PhaseAngle = m_Phase * m_Frequency * -oxa::MATH_TWO_PI;
    m_FrameSlot = std::make_unique<FrameSlot>(this, &AnimPanelResource::OnDoFrame);
    if (Engine* engine = Engine::GetSingletonInstanceFast())
        engine->SignalDoFrame.Connect(*m_FrameSlot, kFrameLevel);
}

void AnimPanelResource::OnDoFrame(uint32_t timeStep, uint32_t)
{
    // The time step is in milliseconds. The angle advances before the pivot check, so the motion
    // keeps time even while there is no pivot node.
    m_PhaseAngle += static_cast<float>(timeStep) / 1000.0f * m_Frequency * oxa::MATH_TWO_PI;
    // Two sines plus 2 stay within 0 and 4. The factor 2.7 makes the pattern repeat only after ten
    // turns of the phase angle, so the sway looks less regular.
    const float c = std::sin(2.7f * m_PhaseAngle) + std::sin(m_PhaseAngle) + 2.0f;
    nevra::Node* pivot = GetPivotNode();
    if (!pivot || m_Type == ANIMATION_NONE)
        return;
    // Starting from identity each frame keeps skews and rotations from piling up.
    oxa::Matrix44 pose = oxa::Matrix44::Identity;
    switch (m_Type) {
    case ANIMATION_SKEW_H:
        pose(0, 2) = c * m_SkewRange + m_SkewBase;
        break;
    case ANIMATION_SKEW_V:
        pose(2, 0) = c * m_SkewRange + m_SkewBase;
        break;
    case ANIMATION_ROTATE: {
        // For angles of -10 and 10 degrees, a sway value of 2 gives 10 degrees on top of -10, the
        // middle position at 0.
        const float angle =
            c * (m_MaxAngle - m_MinAngle) * kQuarterRadiansPerDegree + m_MinAngle * kRadiansPerDegree;
        pose.SetRotationY(angle);
        break;
    }
    default:
        break;
    }
    pivot->SetLocalMatrix(pose);
}

} // namespace tavik
