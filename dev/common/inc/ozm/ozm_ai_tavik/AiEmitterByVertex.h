#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Pins a particle emitter to one vertex of a deforming geometry: each time
// the geometry announces that its vertices moved (ripples, say), the father
// of the emitter's node takes that vertex as its translation and keeps its
// rotation and scale. The vertex is taken in the geometry's own frame, so
// the father is expected to live in that frame.
class AiEmitterByVertex : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    AiEmitterByVertex() = default;
    AiEmitterByVertex(const AiEmitterByVertex&) = delete;
    AiEmitterByVertex& operator=(const AiEmitterByVertex&) = delete;
    ~AiEmitterByVertex() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Follows `index` wrapped into the geometry's vertices. A geometry with
    // no vertex gives no index: refused with a command exception, the index
    // unchanged; a handle that is no geometry raises the cast error.
    void SetVertexIndex(const uint32_t& index);
    uint32_t GetVertexIndex() const { return m_vertexIndex; }

    void OnVertexPosChanged(tavik::Resource* geometry);

private:
    ResPtr m_pGeo;
    ResPtr m_pPSEmitter;
    // As the init file gives it: an index past the vertices follows nothing.
    uint32_t m_vertexIndex = 0;
};

// Adds "AiEmitterByVertexSetVertexIndex".
void RegisterAiEmitterByVertexCommands();

} // namespace ai
