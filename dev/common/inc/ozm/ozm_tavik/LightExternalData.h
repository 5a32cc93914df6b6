#pragma once

#include <orvo/ExternalData.h>

#include <base/Color.h>

#include <cstdint>

namespace tavik {

// What every light node of a light resource carries: the light's own colour,
// which the light sets' intensities scale.
class LightExternalData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x5970002Au;

    // Base colour (1, 1, 1, 1); null when memory is out.
    static LightExternalData* Create() { return new LightExternalData(); }

    static const char* ClassName() { return "LightExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    const oxa::Color& GetBaseColor() const { return m_BaseColor; }
    void SetBaseColor(const oxa::Color& color) { m_BaseColor = color; }

private:
    LightExternalData() = default;
    ~LightExternalData() override = default;

    oxa::Color m_BaseColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace tavik
