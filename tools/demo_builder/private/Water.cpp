/*
 * Reads the recipe of interactive water and writes, for each water, a record and a bundle with its
 * mask. ReadWater gathers the waters and their pools; WriteWater has FloorMask draw the pools into
 * a raster of the floor face, compiles and bundles it, then saves a record that names the bundle
 * and the cube. Reading and writing must use the same face size, because the pools are checked
 * against it once, in ReadWater, and drawn without a further check.
 */
#include "Water.h"

#include "OutputFiles.h"
#include "RecordFile.h"
#include "SourceError.h"

#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <ozm_base/BigFileBuilder.h>

#include <cmath>
#include <memory>
#include <set>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The texture box's state the water belongs to: the panorama's only one.
constexpr const char* kBoxState = "state_default";
// The low six bits of a mask byte are the reach; 0 is no water.
constexpr uint32_t kLargestReach = 63;
// Waves a second of the ripples, and steps of the wave each time.
constexpr float kRippleFrequency = 30.0f;
constexpr uint32_t kRippleRepeats = 2;
// Below this the ripples count as still, and are no longer drawn.
constexpr float kStillThreshold = 0.1f;

// The mask file of a face: the serialiser's header, then the face.
std::string MaskFile(tavik::WaterFace& face)
{
    return BinaryBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        writer.Begin();
        face.Serialize(writer);
        writer.End();
    });
}

// Builds the objects from the inside out: the ripples go into the state, the state into the water,
// and the water is serialised as one block.
std::string WaterRecord(const WaterRecipe& recipe, const std::string& cube, const std::string& masks)
{
    auto state = std::make_unique<tavik::StateData>();
    state->SetName(kBoxState);
    state->RefreshRate(recipe.refreshRate);
    state->MaskFile(masks.c_str());
    auto ripples = std::make_unique<tavik::InteractiveOffsetProvider>();
    ripples->SetName("ripples");
    ripples->SetUsed(true);
    ripples->Viscosity(recipe.viscosity);
    ripples->Frequency(kRippleFrequency);
    ripples->UpdateRepeats(kRippleRepeats);
    ripples->StableThreshold(kStillThreshold);
    ripples->DropVelocity(recipe.dropStrength);
    ripples->MaxDropRadius(recipe.dropRadius);
    // The pointer is given up only when the state reports that it took the provider; otherwise the
    // unique_ptr still frees it.
    if (state->AddProvider(ripples.get()))
        ripples.release();
    tavik::WaterResource water;
    water.SetName(recipe.name.c_str());
    water.CubeName(cube.c_str());
    water.AddState(state.release());
    return BlockRecordFile(tavik::WaterResource::ResourceID(), [&](oxa::BinaryWriter& writer) { water.Serialize(writer); });
}

} // namespace

std::vector<WaterRecipe> ReadWater(const std::vector<Statement>& statements, unsigned faceSize)
{
    std::vector<WaterRecipe> waters;
    std::set<std::string> names;
    for (const Statement& statement : statements) {
        if (statement.name == "water") {
            statement.Expect(5);
            WaterRecipe water;
            water.name = statement.arguments[0];
            // The name is inserted by the last condition, so it is recorded only after the other
            // checks have passed.
            if (water.name.empty() || water.name.size() > 64 || water.name.find_first_of(". ") != std::string::npos ||
                !names.insert(water.name).second)
                statement.Fail("a water needs a name of its own, without dots (at most 64 characters)");
            water.refreshRate = statement.Real(1, 1.0f, 60.0f);
            water.viscosity = statement.Real(2, 0.0f, 1.0f);
            water.dropStrength = statement.Real(3, 0.0f, 100.0f);
            water.dropRadius = statement.Real(4, 0.5f, 0.99f);
            waters.push_back(water);
        } else if (statement.name == "pool") {
            statement.Expect(6);
            WaterRecipe* water = nullptr;
            // The pointer goes into the vector and is used within this statement alone, since
            // adding another water may move the elements.
            for (WaterRecipe& declared : waters)
                if (declared.name == statement.arguments[0])
                    water = &declared;
            if (!water)
                statement.Fail("no water " + statement.arguments[0] + " is declared before (water)");
            PoolRecipe pool;
            const long size = static_cast<long>(faceSize);
            pool.left = static_cast<uint32_t>(statement.Integer(1, 0, size - 1));
            pool.top = static_cast<uint32_t>(statement.Integer(2, 0, size - 1));
            // The limit is what remains to the right of the pool's left edge, so a pool cannot
            // leave the face. On a face of 512 with left at 500, the width may be 1 to 12. The
            // height follows the same rule from the top.
            pool.width = static_cast<uint32_t>(statement.Integer(3, 1, size - pool.left));
            pool.height = static_cast<uint32_t>(statement.Integer(4, 1, size - pool.top));
            // Starts at 1 because a reach of 0 in the mask would mean no water, and ends at what
            // six bits hold.
            pool.reach = static_cast<uint32_t>(statement.Integer(5, 1, kLargestReach));
            water->pools.push_back(pool);
        } else {
            statement.Fail("no statement of the water is called so (water, pool)");
        }
    }
    // Pools follow their water, so this waits for the last statement. The first statement is there
    // to be read, as a water in the list can only come from one.
    for (const WaterRecipe& water : waters)
        if (water.pools.empty())
            throw SourceError(statements.front().file, 0, "the water " + water.name + " has no pool");
    return waters;
}

std::vector<uint8_t> FloorMask(const WaterRecipe& water, unsigned faceSize)
{
    // Starts as no water everywhere. Where pools overlap, the one declared later wins: a reach of
    // 10 drawn over 40 leaves 10 in the shared pixels.
    std::vector<uint8_t> mask(size_t(faceSize) * faceSize, 0);
    for (const PoolRecipe& pool : water.pools)
        for (uint32_t y = pool.top; y < pool.top + pool.height; ++y)
            for (uint32_t x = pool.left; x < pool.left + pool.width; ++x)
                mask[size_t(y) * faceSize + x] = static_cast<uint8_t>(pool.reach);
    return mask;
}

std::vector<std::string> WriteWater(const std::vector<WaterRecipe>& waters, unsigned faceSize, const std::string& cube,
                                    const fs::path& folder)
{
    std::vector<std::string> records;
    for (const WaterRecipe& water : waters) {
        // The floor, one slice as the panorama's faces are, in regions of
        // the size the ripples draw by.
        tavik::WaterFace floor;
        floor.Type(tavik::FACE_BOTTOM);
        floor.SetSlicing(1, 1);
        const std::vector<uint8_t> mask = FloorMask(water, faceSize);
        if (!floor.CompileFromRasterData(mask.data(), faceSize, faceSize, faceSize,
                                         tavik::InteractiveOffsetProvider::kRegionSize))
            throw std::runtime_error("the water " + water.name + "'s mask cannot be compiled");
        floor.Type(tavik::FACE_BOTTOM);
        // The staging folder stands beside the output folder, not in it: out/water with the water
        // pond stages in out/water.pond.masks.
        const fs::path staging = folder.string() + "." + water.name + ".masks";
        // The bundle is built from the whole directory, so files left there from before would be
        // packed with the mask.
        fs::remove_all(staging);
        WriteFile(staging / "bottom.rle", MaskFile(floor));
        const std::string bundle = water.name + "_masks.ozmb";
        fs::create_directories(folder);
        ozm_base::BigFileBuilder::BuildFromDirectory((water.name + "_masks").c_str(), (staging.string() + "/").c_str(),
                                                     true, (folder / bundle).c_str());
        fs::remove_all(staging);
        if (!fs::exists(folder / bundle))
            throw std::runtime_error("the water " + water.name + "'s mask bundle was not written");
        // The record names the bundle by its path under /node/, not by the native folder it was
        // written to, so the two must agree on the file name.
        WriteFile(folder / (water.name + ".bin"), WaterRecord(water, cube, "/node/" + bundle));
        // The names returned are relative to the folder and follow the order of the waters.
        records.push_back(water.name + ".bin");
    }
    return records;
}

} // namespace demo
