#pragma once

#include <orvo/ExternalData.h>

#include <cstdint>

namespace tavik {

// Tags a render task of the zip bar with the pass of the zip render method
// that draws it.
class ZipExternalData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x49C000B7u;

    enum Type : uint32_t { SlotImage = 0, StencilMask = 1, Spare = 2, OverlayImage = 3 };

    static ZipExternalData* Create(Type type) { return new ZipExternalData(type); }
    static const char* ClassName() { return "ZipExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }

protected:
    explicit ZipExternalData(Type type) : m_Type(type) {}
    ~ZipExternalData() override = default;

private:
    Type m_Type;
};

} // namespace tavik
