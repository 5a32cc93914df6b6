/*
 * Keeps an emitter node on one vertex of a geometry whose vertices move. Activation connects to
 * the geometry's vertex signal; when it fires, the chosen vertex position is read and written as
 * the translation of the emitter node's father. A script command can choose another vertex, which
 * takes effect at the next signal.
 */
#include <ozm_ai_tavik/AiEmitterByVertex.h>

#include "../scene/NodeDrawable.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdio>

namespace ai {

namespace {
// The positions of the geometry's drawable, or null without them.
orvo::ArrayVertexPos* VertexPositions(const tavik::NevraNodeResource& geometry)
{
    orvo::EditablePrimitive* primitive = detail::FirstEditablePrimitive(geometry.GetNode());
    return primitive ? primitive->GetArrayVertexPos() : nullptr;
}
} // namespace

const ozm_base::Class AiEmitterByVertex::ms_class("AiEmitterByVertex", Ai::GetStaticType(), 0, nullptr);

Ai* AiEmitterByVertex::Create() { return CreateLogic<AiEmitterByVertex>(); }

AiEmitterByVertex::~AiEmitterByVertex() = default;

void AiEmitterByVertex::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_pGeo", m_pGeo, ResPtr(""));
    init.ReadMember("m_vertexIndex", m_vertexIndex, 0u);
    init.ReadMember("m_pPSEmitter", m_pPSEmitter, ResPtr(""));
}

void AiEmitterByVertex::OnActivate()
{
    Connect(GeometryGetSignalVertexPosChanged(m_pGeo), this, &AiEmitterByVertex::OnVertexPosChanged, 0);
}

void AiEmitterByVertex::OnDesactivate()
{
    // A geometry that never resolved was never connected.
    if (m_pGeo.Exist() && m_pGeo.IsInstanceOf(GeometryClass()))
        DisableConnection(GeometryGetSignalVertexPosChanged(m_pGeo), this, &AiEmitterByVertex::OnVertexPosChanged);
}

void AiEmitterByVertex::SetVertexIndex(const uint32_t& index)
{
    const orvo::ArrayVertexPos* positions = VertexPositions(*m_pGeo.Cast<tavik::GeometryResource>());
    // A missing array counts as zero vertices, so both cases end in the exception below and the
    // modulo never divides by zero.
    const uint32_t count = positions ? positions->GetNumberOfElements() : 0;
    if (count == 0) {
        char reason[512];
        std::snprintf(reason, sizeof reason, "AiEmitterByVertex: the geometry '%s' has no vertex to follow",
                      m_pGeo.GetName());
        throw CommandException(reason);
    }
    // Wraps round instead of refusing: index 10 on a geometry of 8 vertices selects vertex 2.
    m_vertexIndex = index % count;
}

void AiEmitterByVertex::OnVertexPosChanged(tavik::Resource* geometry)
{
    // The references are held for the length of the call, so neither node can go while the
    // father's matrix is being changed.
    const oxa::RefPtr<nevra::Node> node(m_pPSEmitter.Cast<tavik::NevraNodeResource>()->GetNode());
    const oxa::RefPtr<nevra::Node> father(node ? node->GetFather() : nullptr);
    if (!father)
        return;
    ResPtr moved(geometry);
    const orvo::ArrayVertexPos* positions = VertexPositions(*moved.Cast<tavik::NevraNodeResource>());
    // The index from the init struct has not been wrapped, and the array may have shrunk since
    // SetVertexIndex, so the range is checked on each signal.
    if (!positions || m_vertexIndex >= positions->GetNumberOfElements())
        return;
    const oxa::Vector3& vertex = positions->GetArray()[m_vertexIndex];
    // A copy is edited and set back: only the last column changes, so the father keeps its
    // rotation and scale.
    oxa::Matrix44 local = *father->GetLocalMatrix();
    local(0, 3) = vertex.x;
    local(1, 3) = vertex.y;
    local(2, 3) = vertex.z;
    local(3, 3) = 1.0f;
    father->SetLocalMatrix(local);
}

namespace {
void SetVertexIndexCommand(ResPtr& logic, uint32_t index)
{
    GetLogicInstance<AiEmitterByVertex>(logic).SetVertexIndex(index);
}
} // namespace

void RegisterAiEmitterByVertexCommands()
{
    CommandManager::AddCommand(MakeCommand("AiEmitterByVertexSetVertexIndex", &SetVertexIndexCommand));
}

} // namespace ai
