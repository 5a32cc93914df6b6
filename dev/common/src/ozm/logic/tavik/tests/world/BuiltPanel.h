#pragma once

#include <ozm_tavik/PanelResource.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <memory>
#include <string>

namespace ai_logic_test {

// A panel made in memory from its plane values, as loading makes it.
class BuiltPanel : public tavik::PanelResource {
public:
    void Build(const std::string& values)
    {
        const std::string text = "{panel " + values + "}";
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "panel.dsc"));
        LoadParameters(file.get(), nullptr);
    }
};

} // namespace ai_logic_test
