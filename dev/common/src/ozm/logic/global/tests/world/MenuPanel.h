#pragma once

// A square panel made in memory as loading makes it (so that it has its
// states container), which keeps its blend alpha.

#include <ozm_tavik/PanelResource.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <memory>
#include <string>

namespace ai_logic_test {

class MenuPanel : public tavik::PanelResource {
public:
    void Build()
    {
        const std::string text = "{panel distance(f32, 2) width(f32, 1) height(f32, 1) nx(u32, 1) ny(u32, 1)}";
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "panel.dsc"));
        LoadParameters(file.get(), nullptr);
    }
    void SetBlendAlpha(float alpha) override { m_Alpha = alpha; }
    float GetBlendAlpha() override { return m_Alpha; }

    float m_Alpha = 0.5f;
};

} // namespace ai_logic_test
