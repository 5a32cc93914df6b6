/*
 * Turns the glow inside each bubble towards a fixed sun position, on every frame while the node is
 * active. The init file gives the glow's node name and the sun; activation hooks OnDoFrame to the
 * engine's frame signal and deactivation unhooks it. OnDoFrame walks the renderer's particle
 * slots, billboards each bubble's first child and looks for the glow beneath it. OrientGlow then
 * takes the sun's direction into the billboard's space and turns the glow about the vertical axis
 * only.
 */
#include <ozm_ai_all/AiBubbles.h>

#include "../core/Vectors.h"

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/NodeVisitorFindNodeFromInstanceName.h>

#include <nevra/Node.h>

#include <base/MathUtil.h>

#include <cmath>

namespace ai {

namespace {

// The last of the per-frame levels: the particles have moved by then.
constexpr uint32_t kGlowFrameLevel = 9;
// In radians, a little over half a degree; smaller turns are replaced by the identity.
constexpr float kSmallestTurn = 0.01f;

oxa::Matrix44 Transposed(const oxa::Matrix44& m)
{
    oxa::Matrix44 out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out(row, column) = m(column, row);
    return out;
}

// Rodrigues' formula: right-handed, for column vectors, no translation.
oxa::Matrix44 Rotation(const oxa::Vector3& axis, float angle)
{
    // The axis must have unit length. About Y by a quarter turn, s and t are both 1, so r(0, 2) is
    // 1 and r(2, 2) is 0: Z is carried onto X.
    const float s = std::sin(angle);
    const float t = 1.0f - std::cos(angle);
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    oxa::Matrix44 r = oxa::Matrix44::Identity;
    r(0, 0) = 1.0f - t * (y * y + z * z);
    r(0, 1) = t * x * y - s * z;
    r(0, 2) = t * x * z + s * y;
    r(1, 0) = t * x * y + s * z;
    r(1, 1) = 1.0f - t * (x * x + z * z);
    r(1, 2) = t * y * z - s * x;
    r(2, 0) = t * x * z - s * y;
    r(2, 1) = t * y * z + s * x;
    r(2, 2) = 1.0f - t * (x * x + y * y);
    return r;
}

} // namespace

AiBubbles::~AiBubbles() = default;

void AiBubbles::OnLoadInitStruct(InitStruct& init)
{
    AiPsDynamicLayer::OnLoadInitStruct(init);
    init.ReadMember("m_glow_dummy_name", m_glow_dummy_name, oxa::BasicString(""));
    oxa::Vector3 sun(0.0f, 0.0f, 0.0f);
    init.ReadMember("sunPositionX", sun.x, 0.0f);
    init.ReadMember("sunPositionY", sun.y, 0.0f);
    init.ReadMember("sunPositionZ", sun.z, 0.0f);
    m_sunPosition = sun;
}

void AiBubbles::OnActivate()
{
    AiPsDynamicLayer::OnActivate();
    Connect(EngineGetSignalDoFrame(), this, &AiBubbles::OnDoFrame, kGlowFrameLevel);
}

void AiBubbles::OnDesactivate()
{
    AiPsDynamicLayer::OnDesactivate();
    DisableConnection(EngineGetSignalDoFrame(), this, &AiBubbles::OnDoFrame);
}

void AiBubbles::OnDoFrame(uint32_t, uint32_t)
{
    tavik::NodeVisitorFindNodeFromInstanceName find(m_glow_dummy_name.c_str());
    // The slot limit, not the live count, so slots without a node are expected and skipped below.
    const uint32_t count = ParticleSystemGetMaxPartCount(m_particleSystem);
    for (uint32_t i = 0; i < count; ++i) {
        nevra::Node* node = PSRendererGeometryGetGeometryNode(m_renderer, i);
        if (!node || node->GetChildrenCount() == 0)
            continue;
        nevra::Node* child = node->GetChild(0);
        oxa::Matrix44 billboard = oxa::Matrix44::Identity;
        BillboardingSpherical(child, node->GetLocalMatrix(), billboard);
        const oxa::Matrix44& local = *node->GetLocalMatrix();
        // The translation sits in the last column.
        const oxa::Vector3 position(local(0, 3), local(1, 3), local(2, 3));
        // A bubble whose geometry has no glow is left as it is.
        find.Forget();
        // One visitor serves all slots; without the Forget before it, a bubble lacking a glow
        // would turn the previous bubble's.
        child->Accept(&find);
        if (nevra::Node* glow = find.GetNode())
            OrientGlow(*glow, m_sunPosition, position, billboard);
    }
}

void AiBubbles::OrientGlow(nevra::Node& glow, const oxa::Vector3& sun, const oxa::Vector3& position,
                           const oxa::Matrix44& billboard)
{
    const oxa::Vector3 direction = all::Normalised(sun - position);
    oxa::Vector3 local;
    // The transpose undoes the billboard only if that is a pure rotation.
    Transposed(billboard).TransformPoint(local, direction);
    const oxa::Vector3 horizontal = all::Normalised(oxa::Vector3(local.x, 0.0f, local.z));
    // The sun is straight above or below, or at the bubble itself, so no heading exists.
    if (all::IsZero(horizontal)) {
        glow.SetLocalMatrix(oxa::Matrix44::Identity);
        return;
    }
    oxa::Vector3 axis = oxa::CrossProduct(oxa::Vector3::BaseK, horizontal);
    // Along Z the cross product vanishes. Y then serves as the axis, which matters for the half
    // turn towards -Z.
    axis = all::IsZero(axis) ? oxa::Vector3(0.0f, 1.0f, 0.0f) : all::Normalised(axis);
    const float c = horizontal.Dot(oxa::Vector3::BaseK);
    // Rounding can push c just past 1 or -1, where acos gives NaN.
    const float angle = c >= 1.0f ? 0.0f : (c <= -1.0f ? oxa::MATH_PI : std::acos(c));
    // The angle is never negative; the axis carries the side. Heading +X gives axis +Y, heading -X
    // gives -Y, both with a quarter turn.
    glow.SetLocalMatrix(angle > kSmallestTurn ? Rotation(axis, angle) : oxa::Matrix44::Identity);
}

} // namespace ai
