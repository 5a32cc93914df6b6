#pragma once

#include <orvo/ExternalData.h>

#include <cstdint>

namespace tavik {

// Tags a z-plane's render task with the alpha reference against which the
// z-planes render method tests the depth image for that plane.
class ZPlanesExternalData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x49C00227u;

    static ZPlanesExternalData* Create() { return new ZPlanesExternalData; }
    static const char* ClassName() { return "ZPlanesExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    uint8_t GetDepthAlphaRef() const { return m_DepthAlphaRef; }
    void SetDepthAlphaRef(uint8_t reference) { m_DepthAlphaRef = reference; }

protected:
    ZPlanesExternalData() = default;
    ~ZPlanesExternalData() override = default;

private:
    uint8_t m_DepthAlphaRef = 0;
};

} // namespace tavik
