// The texture box's two costs that grow with the panorama, each against a
// plain peer in one run:
// - the cube-slice visibility of one frame as a panorama of 6 x 6 slices a
//   face asks it (six face tests, then the 3 x 3 cells of the visible faces
//   and the 6 x 6 cells of the visible 3 x 3 cells), against testing the 6
//   faces and all 6 x 45 cells against the frustum directly; over eight views
//   of a 72 degree camera turning around;
// - loading a texture box of 6 x 36 PNG slices of 128 x 128 from its bundle
//   (record, slicing, cube, pictures decoded into textures, materials and
//   the default state) against decoding the same files with libpng into a
//   plain buffer: what the engine adds to the decoding. Ratios and slices
//   per second. On the OpenGL back end over SDL's headless driver, so that
//   the textures are those of a live device.

#include "BenchApplication.h"
#include "core/FaceRotation.h"
#include "texturebox/TextureBoxRecord.h"

#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>

#include <ozm_base/BigFileBuilder.h>

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/BinaryReader.h>
#include <base/BoundingVolume.h>
#include <base/FileManager.h>
#include <base/Frustum.h>
#include <base/OrientedBox3D.h>
#include <base/Plane.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <RatioBenchmark.h>

#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// --- visibility -----------------------------------------------------------

// The frustum of a camera at the cube's centre looking `yaw` around the
// vertical and `pitch` up, with a horizontal aperture of 72 degrees on a
// 4:3 view: four side planes through the eye and a near plane, each keeping
// its positive side.
oxa::Frustum View(float yaw, float pitch)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const oxa::Vector3 forward(sy * cp, cy * cp, sp);
    const oxa::Vector3 right(cy, -sy, 0.0f);
    const oxa::Vector3 up(-sy * sp, -cy * sp, cp);
    const float h = 36.0f * 3.1415927f / 180.0f;
    const float v = std::atan(std::tan(h) * 0.75f);
    const auto plane = [&](const oxa::Vector3& side, float sign, float half) {
        const float c = std::cos(half) * sign, s = std::sin(half);
        return oxa::Plane(oxa::Vector3(side.x * c + forward.x * s, side.y * c + forward.y * s,
                                       side.z * c + forward.z * s),
                          oxa::Vector3(0.0f, 0.0f, 0.0f));
    };
    oxa::Frustum frustum;
    frustum.push_back(oxa::Plane(forward, oxa::Vector3(forward.x * 0.1f, forward.y * 0.1f, forward.z * 0.1f)));
    frustum.push_back(plane(right, 1.0f, h));
    frustum.push_back(plane(right, -1.0f, h));
    frustum.push_back(plane(up, 1.0f, v));
    frustum.push_back(plane(up, -1.0f, v));
    return frustum;
}

// The volumes the peer tests, laid out as the visibility builds its own:
// thin slabs of the unit cube's faces, the whole face and its cells.
oxa::RefPtr<oxa::BoundingVolume> Slab(uint32_t face, float x, float z, float half)
{
    oxa::OrientedBox3D box(oxa::Vector3(x, 0.5f, z), oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 1.0f, 0.0f),
                           oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(half, 0.01f, half));
    return oxa::RefPtr<oxa::BoundingVolume>(box.CloneAndTransform(tavik::FaceRotation(face)));
}

std::vector<oxa::RefPtr<oxa::BoundingVolume>> AllVolumes()
{
    std::vector<oxa::RefPtr<oxa::BoundingVolume>> volumes;
    for (uint32_t face = 0; face < tavik::kFaceTypeCount; ++face) {
        volumes.push_back(Slab(face, 0.0f, 0.0f, 0.5f));
        for (const uint32_t n : {3u, 6u}) {
            const float centre = (n - 1) / 2.0f;
            for (uint32_t row = 0; row < n; ++row)
                for (uint32_t column = 0; column < n; ++column)
                    volumes.push_back(Slab(face, (column - centre) / n, (centre - row) / n, 0.5f / n));
        }
    }
    return volumes;
}

void BM_VisibilityOfAFrameAgainstEveryCell(benchmark::State& state)
{
    std::vector<oxa::Frustum> views;
    for (uint32_t i = 0; i < 8; ++i)
        views.push_back(View(0.8f * static_cast<float>(i), 0.25f * static_cast<float>(i % 3) - 0.25f));
    const std::vector<oxa::RefPtr<oxa::BoundingVolume>> volumes = AllVolumes();
    tavik::CubeSliceVisibility& visibility = tavik::CubeSliceVisibility::GetInstance();
    visibility.Reset();

    uint32_t view = 0;
    uint64_t seen = 0;
    // What a box of 6 x 6 slices a face asks in a frame.
    const auto frame = [&] {
        visibility.Update(&views[view++ % views.size()]);
        for (uint32_t face = 0; face < tavik::kFaceTypeCount; ++face) {
            if (!visibility.IsFaceVisible(face))
                continue;
            for (uint32_t cellRow = 0; cellRow < 3; ++cellRow)
                for (uint32_t cellColumn = 0; cellColumn < 3; ++cellColumn) {
                    if (!visibility.IsCell3Visible(face, cellRow, cellColumn))
                        continue;
                    for (uint32_t row = 2 * cellRow; row <= 2 * cellRow + 1; ++row)
                        for (uint32_t column = 2 * cellColumn; column <= 2 * cellColumn + 1; ++column)
                            seen += visibility.IsCell6Visible(face, row, column);
                }
        }
    };
    oxa::bench::CompareWithPeer(
        state, 2.0, frame,
        [&] {
            oxa::Frustum& frustum = views[view++ % views.size()];
            for (const oxa::RefPtr<oxa::BoundingVolume>& volume : volumes) {
                uint32_t planes = 0;
                seen += !volume->IsCulled(frustum, planes);
            }
        });
    benchmark::DoNotOptimize(seen);
    // How many volumes a frame of ours tests, over the eight views (the
    // peer tests 276).
    visibility.Reset();
    seen = 0;
    for (size_t i = 0; i < views.size(); ++i)
        frame();
    state.counters["tests_per_frame"] = static_cast<double>(visibility.GetTestCount()) / views.size();
    visibility.Reset();
}

// --- loading ----------------------------------------------------------------

constexpr uint32_t kSide = 128;
constexpr uint32_t kSlicing = 6;
constexpr uint32_t kSlices = tavik::kFaceTypeCount * kSlicing * kSlicing;

// A slice picture with smooth areas and detail, as panoramas have; each
// slice its own.
std::vector<uint8_t> Picture(uint32_t seed)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    uint32_t noise = 12345 + seed;
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &pixels[(size_t(y) * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 2 + seed + (noise >> 29));
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = static_cast<uint8_t>((x ^ y ^ seed) & 0xF0);
            p[3] = 255;
        }
    return pixels;
}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& pixels)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("png"));
    gfx_tools::ImageInfo info;
    info.width = kSide;
    info.height = kSide;
    info.depth = 1;
    info.pixelFormat = gfx_tools::PIXELFORMAT_ABGR_8888;
    loader->WriteLevel(0, pixels.data(), kSide * 4, 0, 90, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

class LoadApplication : public tavik_bench::BenchApplication {
public:
    explicit LoadApplication(benchmark::State& state) : BenchApplication("texture box benchmark", state) {}
    ~LoadApplication() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

private:
    // The slices as files of a staging folder, packed into a bundle beside
    // it; their bytes kept for the peer.
    void WriteBundle()
    {
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / ("tavik-texturebox-bench-" + std::to_string(random()));
        const std::filesystem::path stage = m_Folder / "stage";
        std::filesystem::create_directories(stage / "day");
        std::string slicing = "{cube_mapping\n";
        for (const char* face : tavik::TextureBox::ms_faceName)
            slicing += std::string(face) + "_slicing(6, 6)\n";
        slicing += "}\n";
        std::ofstream(stage / "cube.dsc") << slicing;
        for (uint32_t face = 0; face < tavik::kFaceTypeCount; ++face)
            for (uint32_t row = 1; row <= kSlicing; ++row)
                for (uint32_t column = 1; column <= kSlicing; ++column) {
                    char name[64];
                    std::snprintf(name, sizeof name, "%s_%02u_%02u.png", tavik::TextureBox::ms_faceName[face], row,
                                  column);
                    m_Files.push_back(EncodePng(Picture(static_cast<uint32_t>(m_Files.size()))));
                    std::ofstream file(stage / "day" / name, std::ios::binary);
                    file.write(reinterpret_cast<const char*>(m_Files.back().data()),
                               static_cast<std::streamsize>(m_Files.back().size()));
                }
        const std::string bundle = (m_Folder / "box.ozmb").string();
        ozm_base::BigFileBuilder::BuildFromDirectory("texturebox_bench", (stage.string() + "/").c_str(), true,
                                                     bundle.c_str());
        // One component drawn by blenders in the default state.
        tavik::TextureBoxRecord record;
        record.bundle = oxa::FileManager::Instance().NativeToVirtual(bundle.c_str()).c_str();
        record.components = {"day"};
        record.states = {{tavik::TextureBox::kStateBlender, {"state_default", "1", "day"}}};
        m_Record = record.Bytes();
    }

    void Measure() override
    {
        WriteBundle();
        std::vector<uint8_t> decoded(size_t(kSide) * kSide * 4);
        uint64_t loaded = 0;
        const auto load = [&] {
            oxa::InputMemoryStream stream(m_Record.data(), static_cast<uint32_t>(m_Record.size()));
            oxa::BinaryReader reader(&stream, nullptr);
            std::unique_ptr<tavik::Resource> box(
                tavik::ResourceLoader::Create(tavik::TextureBox::ResourceID(), reader));
            if (box)
                loaded += static_cast<tavik::TextureBox&>(*box).GetComponentTextures().at("day").size();
        };
        load();
        // Every slice must have loaded, or the figure measures a failure.
        if (loaded != kSlices) {
            m_State.SkipWithError("the texture box did not load its 216 slices");
            return;
        }
        oxa::bench::CompareWithPeer(
            m_State, 0.5, load,
            [&] {
                for (const std::vector<uint8_t>& file : m_Files) {
                    png_image image{};
                    image.version = PNG_IMAGE_VERSION;
                    png_image_begin_read_from_memory(&image, file.data(), file.size());
                    image.format = PNG_FORMAT_RGBA;
                    png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr);
                }
            },
            kSlices);
        m_State.counters["slices_per_second"] = 1e9 / m_State.counters["ours"];
        m_State.counters["peer_slices_per_second"] = 1e9 / m_State.counters["peer"];
    }

    std::filesystem::path m_Folder;
    std::vector<std::vector<uint8_t>> m_Files;
    std::vector<uint8_t> m_Record;
};

void BM_LoadBoxAgainstLibpng(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<LoadApplication>(state);
}

} // namespace

BENCHMARK(BM_VisibilityOfAFrameAgainstEveryCell)
    ->Name("Ratio/CubeSliceVisibilityFrameAgainstAll276Volumes")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBoxAgainstLibpng)
    ->Name("Ratio/TextureBoxLoad216PngSlicesAgainstLibpng")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
