// Reading a 2048 × 2048 DXT5 file with all its levels into a texture,
// against copying the same bytes with memcpy.

#include <orvo_tools/DDSTexture.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Must not be 0: the level loop in Dxt5File() ends only when halving reaches 1.
constexpr uint32_t kDdsSide = 2048;

void Put(std::vector<uint8_t>& file, size_t at, uint32_t value) { std::memcpy(&file[at], &value, 4); }

// Builds a 128-byte header followed by the levels, largest first, and hands back their count and
// total size without the header. For a side of 2048 that is 12 levels and 5,592,432 bytes.
std::vector<uint8_t> Dxt5File(uint32_t& levels, size_t& dataBytes)
{
    levels = 0;
    dataBytes = 0;
    for (uint32_t side = kDdsSide;; side /= 2) {
        // DXT5 stores each 4 × 4 block in 16 bytes. The sides 2 and 1 divide to 0, so max() gives
        // them the one whole block they still take.
        dataBytes += size_t(std::max(1u, side / 4)) * std::max(1u, side / 4) * 16;
        ++levels;
        if (side == 1)
            break;
    }
    std::vector<uint8_t> file(128, 0);
    // Only the appended bytes get 0x5A; the header stays zero wherever no field is written below.
    file.resize(128 + dataBytes, 0x5A);
    std::memcpy(file.data(), "DDS ", 4);
    Put(file, 8, 0x20000 | 0x1007);
    Put(file, 12, kDdsSide);
    Put(file, 16, kDdsSide);
    Put(file, 28, levels);
    Put(file, 76, 32);
    Put(file, 80, 0x4);
    std::memcpy(&file[84], "DXT5", 4);
    return file;
}

void BM_DdsAgainstMemcpy(benchmark::State& state)
{
    orvo::Init();
    oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 640, 480, 1024, 768, false));
    orvo::Configuration::Get()->caps.texture.max_width = kDdsSide;
    orvo::Configuration::Get()->caps.texture.max_height = kDdsSide;
    orvo::Configuration::Get()->caps.texture.max_lod = 15;
    uint32_t levels = 0;
    size_t dataBytes = 0;
    const std::vector<uint8_t> file = Dxt5File(levels, dataBytes);
    std::vector<uint8_t> copy(dataBytes);
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            oxa::RefPtr<orvo::Texture> texture(
                orvo_tools::LoadDDSTextureFromMemory(static_cast<uint32_t>(file.size()), file.data()));
            benchmark::DoNotOptimize(texture.Get());
        },
        [&] {
            // The destination was sized beforehand, so this side allocates nothing; it skips the
            // header.
            std::memcpy(copy.data(), file.data() + 128, dataBytes);
            benchmark::DoNotOptimize(copy.data());
        });
    // The pointer lives in the function's own scope, so without this reset it would release the
    // device only after Shutdown().
    device.Reset();
    orvo::Shutdown();
}

} // namespace

BENCHMARK(BM_DdsAgainstMemcpy)->Name("Ratio/orvo_tools/Dxt5File2048/Memcpy")->Iterations(10);
