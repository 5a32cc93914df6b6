/*
 * Turns the statements of a lights recipe into checked data in memory, then serializes each light
 * set and flare into a record file of its own. ReadLights goes through the statements in the
 * recipe's order, so a set or flare has to be declared before a statement refers to it.
 * WriteLights takes that result as given and repeats none of the checks. PanoramaLightset is a
 * short cut over the same raw statements for a caller that needs just the panorama's set.
 */
#include "Lights.h"

#include "OutputFiles.h"
#include "RecordFile.h"
#include "SourceError.h"

#include <algorithm>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/TextureResource.h>

#include <cmath>
#include <list>
#include <set>

namespace demo {

NodeLights ReadLights(const std::vector<Statement>& statements,
                      const std::function<bool(const std::string&)>& isTexture)
{
    NodeLights lights;
    // Light sets and flares share this one set of names, because WriteLights puts both in the same
    // folder as the name plus ".bin": a flare called like a light set would overwrite its record.
    std::set<std::string> names;
    // Reads argument 0, so callers run Expect first. The insert stands last in the condition: a
    // name is entered only once its form has passed, and a failed insert is what reveals a
    // duplicate.
    const auto named = [&](const Statement& statement) {
        const std::string& name = statement.arguments[0];
        if (name.empty() || name.size() > 64 || name.find_first_of(". ") != std::string::npos ||
            !names.insert(name).second)
            statement.Fail("a light set or flare needs a name of its own, without dots (at most 64 characters)");
        return name;
    };
    for (const Statement& statement : statements) {
        if (statement.name == "lightset") {
            statement.Expect(4);
            LightsetRecipe lightset;
            lightset.name = named(statement);
            for (size_t i = 0; i < 3; ++i)
                lightset.intensity[i] = statement.Real(1 + i, 0.0f, 4.0f);
            lights.lightsets.push_back(lightset);
        } else if (statement.name == "panorama_light") {
            statement.Expect(1);
            const std::string& set = statement.arguments[0];
            if (std::none_of(lights.lightsets.begin(), lights.lightsets.end(),
                             [&](const LightsetRecipe& lightset) { return lightset.name == set; }))
                statement.Fail("no light set " + set + " is declared before");
            // Empty means not yet set, which works because no declared set can have an empty name.
            // A second panorama_light fails even if it names the same set.
            if (!lights.panoramaLightset.empty())
                statement.Fail("the panorama is lit by one light set");
            lights.panoramaLightset = set;
        } else if (statement.name == "flare") {
            statement.Expect(3);
            FlareRecipe flare;
            flare.name = named(statement);
            flare.pitch = statement.Real(1, -90.0f, 90.0f);
            flare.yaw = statement.Real(2, -360.0f, 360.0f);
            lights.flares.push_back(flare);
        } else if (statement.name == "sprite") {
            statement.Expect(4);
            // Points into the vector of flares, which grows only at a flare statement, so the
            // pointer holds for this one statement but must not be kept for the next.
            FlareRecipe* flare = nullptr;
            for (FlareRecipe& declared : lights.flares)
                if (declared.name == statement.arguments[0])
                    flare = &declared;
            if (!flare)
                statement.Fail("no flare " + statement.arguments[0] + " is declared before (flare)");
            FlareSpriteRecipe sprite;
            sprite.texture = statement.arguments[1];
            if (!isTexture(sprite.texture))
                statement.Fail("the context has no picture " + sprite.texture + " (pictures.dsc)");
            sprite.position = statement.Real(2, -4.0f, 4.0f);
            sprite.width = statement.Real(3, 0.001f, 2.0f);
            flare->sprites.push_back(sprite);
        } else {
            statement.Fail("no statement of the lights is called so (lightset, panorama_light, flare, sprite)");
        }
    }
    // Sprites come after their flare, so a flare without one shows only when all statements are
    // read. A flare in the list also means that there is a front statement to take the file from.
    for (const FlareRecipe& flare : lights.flares)
        if (flare.sprites.empty())
            throw SourceError(statements.front().file, 0, "the flare " + flare.name + " has no sprite");
    return lights;
}

std::string PanoramaLightset(const std::vector<Statement>& statements)
{
    // The first match wins. The arguments are tested for emptiness because nothing here calls
    // Expect.
    for (const Statement& statement : statements)
        if (statement.name == "panorama_light" && !statement.arguments.empty())
            return statement.arguments[0];
    return "";
}

std::vector<std::string> WriteLights(const NodeLights& lights, const std::string& context,
                                     const std::filesystem::path& folder)
{
    std::vector<std::string> records;
    for (const LightsetRecipe& recipe : lights.lightsets) {
        tavik::LightsetResource lightset;
        lightset.SetName(recipe.name.c_str());
        lightset.SetIntensity(oxa::Vector3(recipe.intensity[0], recipe.intensity[1], recipe.intensity[2]));
        WriteFile(folder / (recipe.name + ".bin"),
                  BlockRecordFile(tavik::LightsetResource::ResourceID(),
                                  [&](oxa::BinaryWriter& writer) { lightset.Serialize(writer); }));
        records.push_back(recipe.name + ".bin");
    }
    for (const FlareRecipe& recipe : lights.flares) {
        // The flare names its sprites' textures by their paths, which the
        // game resolves once it has read the context's pictures.
        std::list<tavik::TextureResource> textures;
        // Declared after the textures, so it is destroyed before them and never outlives the
        // objects it was given.
        tavik::FlareResource flare;
        flare.SetName(recipe.name.c_str());
        flare.SetTarget(recipe.pitch, recipe.yaw);
        for (const FlareSpriteRecipe& sprite : recipe.sprites) {
            // A list does not move its elements as it grows, so the addresses passed to AddElement
            // stay valid until Serialize runs. A vector could reallocate between two sprites.
            tavik::TextureResource& texture = textures.emplace_back();
            // With context "w1_z01_n020" and texture "glow" the path is "w1_z01_n020.glow".
            texture.SetName((context + "." + sprite.texture).c_str());
            flare.AddElement(&texture, sprite.position, sprite.width);
        }
        WriteFile(folder / (recipe.name + ".bin"),
                  BlockRecordFile(tavik::FlareResource::ResourceID(),
                                  [&](oxa::BinaryWriter& writer) { flare.Serialize(writer); }));
        records.push_back(recipe.name + ".bin");
    }
    return records;
}

} // namespace demo
