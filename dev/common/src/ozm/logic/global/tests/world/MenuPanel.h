#pragma once

// A square panel made in memory as loading makes it, which keeps its blend
// alpha.

#include "world/BuiltPanel.h"

namespace ai_logic_test {

class MenuPanel : public BuiltPanel {
public:
    void Build() { BuiltPanel::Build("distance(f32, 2) width(f32, 1) height(f32, 1) nx(u32, 1) ny(u32, 1)"); }
    void SetBlendAlpha(float alpha) override { m_Alpha = alpha; }
    float GetBlendAlpha() override { return m_Alpha; }

    float m_Alpha = 0.5f;
};

} // namespace ai_logic_test
