#pragma once

#include "../../TavikTestUtil.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/OffsetProviderFactory.h>
#include <ozm_tavik/WaterDiagnostics.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterFastSin.h>
#include <ozm_tavik/WaterResource.h>

#include <nevra/Module.h>
#include <orvo/Module.h>

#include <base/QueryDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace water_test {

// Every water singleton, the global switch and the class-wide signals back
// to their start.
inline void ResetWaterState()
{
    tavik::WaterFastSin::DestroySingletonInstance();
    tavik::WaterDiagnostics::DestroySingletonInstance();
    tavik::OffsetProviderFactory::DestroySingletonInstance();
    tavik::InteractiveOffsetProvider::ResetSignals();
    tavik::WaterResource::SetGlobalEnabledState(true);
}

// Every water singleton and class-wide signal starts and ends fresh; the
// rendering core runs for the interactive water's collision quad.
class WaterFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Unattended: a warning's question takes its default answer at once.
        oxa::QueryDevice::SetSilent(true);
        orvo::Init();
        nevra::Init();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        tavik::CCollisionManager::DestroySingletonInstance();
        nevra::Shutdown();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
    }

    static void Reset() { ResetWaterState(); }
};

// Mask bytes of a width × height face, row after row.
struct MaskImage {
    uint32_t width;
    uint32_t height;
    std::vector<uint8_t> bytes;

    MaskImage(uint32_t w, uint32_t h, uint8_t fill = 0) : width(w), height(h), bytes(static_cast<size_t>(w) * h, fill) {}
    uint8_t& At(uint32_t x, uint32_t y) { return bytes[static_cast<size_t>(y) * width + x]; }
    void Fill(uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, uint8_t value)
    {
        for (uint32_t y = y0; y < y0 + h; ++y) {
            for (uint32_t x = x0; x < x0 + w; ++x)
                At(x, y) = value;
        }
    }
};

// A face of the given type compiled from a mask.
inline void Compile(tavik::WaterFace& face, tavik::FaceType type, MaskImage& mask, uint32_t rows, uint32_t columns,
                    uint32_t regionSize)
{
    face.Type(type);
    face.SetSlicing(rows, columns);
    face.CompileFromRasterData(mask.bytes.data(), mask.width, mask.height, mask.width, regionSize);
    face.Type(type);
}

// The mask file of a face: the serialiser header of the byte order, then the
// face.
inline std::string MaskFile(tavik::WaterFace& face, bool bigEndian)
{
    const tavik_test::Format format = bigEndian ? tavik_test::Format::Swapped : tavik_test::Format::Native;
    return std::string(bigEndian ? "oxa/b0-b" : "oxa/b0-l") + tavik_test::Write(format, [&](oxa::Serializer& s) {
               s.Begin();
               face.Serialize(s);
               s.End();
           });
}

// The face's bytes in the host's order, for comparing two faces.
inline std::string FaceBytes(tavik::WaterFace& face)
{
    return tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { face.Serialize(s); });
}

} // namespace water_test
