#pragma once

#include <ozm_tavik/GeometryResource.h>

namespace ai_logic_test {

// A geometry that keeps the last alpha of each kind it was given (-1: none).
class AlphaGeometry : public tavik::GeometryResource {
public:
    void SetBlendAlpha(float alpha) override { m_Blend = alpha; }
    void SetVertexDiffuseAlpha(float alpha) override { m_Vertex = alpha; }

    float m_Blend = -1.0f;
    float m_Vertex = -1.0f;
};

} // namespace ai_logic_test
