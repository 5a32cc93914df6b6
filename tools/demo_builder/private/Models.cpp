/*
 * Builds small meshes in code from a models recipe and writes each as an export bundle, with a
 * one-line description for the context. ReadModels checks the statements and fills the recipes;
 * WriteModels hands each recipe to ModelNode, which picks the builder by kind. The grain and rim
 * builders fill lists of positions, colours and triangle indices, and ColouredNode makes a scene
 * node with a single render task of them. Shading is baked into the vertex colours, which is why
 * the effect's lighting is switched off.
 */
#include "Models.h"

#include "OutputFiles.h"
#include "SceneNode.h"

#include <ozm_shaderlib/BasicColorEffects.h>

#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/ColorPacked.h>
#include <base/MathUtil.h>
#include <base/Vector3.h>

#include <cmath>
#include <utility>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The segments of a rim's circle.
constexpr int kRimSegments = 48;

// Takes the eight bits of `colour` at `shift` and scales them, dropping the fraction: 0xFF8040 at
// shift 8 is 128, and with light 0.55 gives 70. A light from 0 to 1 keeps the result within 0 to
// 255. Callers use shifts 16, 8 and 0, so the colour's top byte has no effect.
int32_t Shade(uint32_t colour, int shift, float light)
{
    return static_cast<int32_t>(static_cast<float>((colour >> shift) & 0xFFu) * light);
}

// One task over the triangles, in vertex colours that no light changes.
oxa::RefPtr<nevra::Node> ColouredNode(const std::string& name, const std::vector<oxa::Vector3>& positions,
                                      const std::vector<oxa::ColorPacked>& colours,
                                      const std::vector<uint16_t>& indices)
{
    oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
    // This count serves for the colours too, so `colours` must hold one entry for each position.
    // The indices are 16 bits wide, which limits a mesh to 65536 vertices.
    const auto count = static_cast<uint32_t>(positions.size());
    primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(count, positions.data()));
    primitive->SetArrayVertexColor(orvo::ArrayVertexColor::Create(count, colours.data()));
    primitive->SetArrayVertexIndex(
        orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect(
        static_cast<ozm_shaderlib::Effect_0Tex*>(ozm_shaderlib::Effect_0Tex::Create()));
    effect->m_lighting.Set(false);
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), effect.Get(), nullptr));
    return SingleTaskNode(name, task.Get());
}

// A grain: a diamond standing on its point, its eight faces shaded from the
// colour as lit from above, in vertex colours that no light changes.
oxa::RefPtr<nevra::Node> GrainNode(const ModelRecipe& model)
{
    // The tips lie at plus and minus h, so the height is the full size: size 2 puts them at 1 and
    // -1, with the ring's corners 0.7 from the axis.
    const float h = 0.5f * model.size, w = 0.35f * model.size;
    const oxa::Vector3 ring[] = {{w, 0, 0}, {0, w, 0}, {-w, 0, 0}, {0, -w, 0}};
    std::vector<oxa::Vector3> positions;
    std::vector<oxa::ColorPacked> colours;
    std::vector<uint16_t> indices;
    for (const float tip : {h, -h}) {
        for (size_t i = 0; i < 4; ++i) {
            oxa::Vector3 corners[] = {ring[i], ring[(i + 1) % 4], oxa::Vector3(0, 0, tip)};
            // Counter-clockwise seen from outside.
            const oxa::Vector3 normal = oxa::CrossProduct(corners[1] - corners[0], corners[2] - corners[0]);
            // The sum of the corners points outwards from the origin, which lies inside the
            // diamond. A normal against it means the winding is inward, and swapping two corners
            // turns it round. With this ring the upper faces pass as they are and the lower ones
            // are swapped.
            const oxa::Vector3 centre = corners[0] + corners[1] + corners[2];
            if (normal.Dot(centre) < 0.0f)
                std::swap(corners[0], corners[1]);
            // Upper faces get 1.0 and 0.9 in turn, lower ones 0.55 and 0.45, so that faces side by
            // side differ and their edges show.
            const float light = (tip > 0.0f ? 1.0f : 0.55f) - 0.1f * static_cast<float>(i % 2);
            for (const oxa::Vector3& corner : corners) {
                // Corners are not shared between faces: each of the 24 vertices carries its own
                // face's shade. Sharing them would blend the shades across the edges.
                indices.push_back(static_cast<uint16_t>(positions.size()));
                positions.push_back(corner);
                colours.emplace_back(Shade(model.colour, 16, light), Shade(model.colour, 8, light),
                                     Shade(model.colour, 0, light), 255);
            }
        }
    }
    return ColouredNode(model.name, positions, colours, indices);
}

// A rim: a ring of quads between the two circles, seen from either side,
// darker towards its outer edge.
oxa::RefPtr<nevra::Node> RimNode(const ModelRecipe& model)
{
    std::vector<oxa::Vector3> positions;
    std::vector<oxa::ColorPacked> colours;
    std::vector<uint16_t> indices;
    // Runs one step past the last segment: step 48 repeats the place of step 0, which closes the
    // ring without wrapping the indices. That makes 98 vertices for 48 quads.
    for (int i = 0; i <= kRimSegments; ++i) {
        const float angle = oxa::MATH_TWO_PI * static_cast<float>(i) / kRimSegments;
        const float c = std::cos(angle), s = std::sin(angle);
        // The order matters to the indices below: at each step the inner vertex comes first (even
        // index), then the outer one (odd).
        for (const auto& [radius, light] : {std::pair{model.inner, 1.0f}, std::pair{model.outer, 0.4f}}) {
            positions.emplace_back(radius * c, 0.0f, radius * s);
            colours.emplace_back(Shade(model.colour, 16, light), Shade(model.colour, 8, light),
                                 Shade(model.colour, 0, light), 255);
        }
        if (i == kRimSegments)
            break;
        // `base` and base + 1 are this step's inner and outer vertices, base + 2 and base + 3 the
        // next step's, which are pushed only in the next round.
        const auto base = static_cast<uint16_t>(2 * i);
        const uint16_t quad[] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 3)};
        // Each triangle is written twice with opposite winding, so that one copy faces the viewer
        // from either side. For the first quad, side 0 gives 0, 1, 2 and 2, 1, 3; side 1 gives 0,
        // 2, 1 and 2, 3, 1.
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 6; k += 3) {
                indices.push_back(quad[k]);
                indices.push_back(quad[side ? k + 2 : k + 1]);
                indices.push_back(quad[side ? k + 1 : k + 2]);
            }
    }
    return ColouredNode(model.name, positions, colours, indices);
}

oxa::RefPtr<nevra::Node> ModelNode(const ModelRecipe& model)
{
    switch (model.kind) {
    case ModelRecipe::Kind::Grain:
        return GrainNode(model);
    case ModelRecipe::Kind::Rim:
        return RimNode(model);
    case ModelRecipe::Kind::Dummy:
        // A dummy leaves the switch for the bare node below, which has a name but no render task.
        break;
    }
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetName(model.name);
    node->SetInstanceName(model.name.c_str());
    return node;
}

} // namespace

std::vector<ModelRecipe> ReadModels(const std::vector<Statement>& statements)
{
    std::vector<ModelRecipe> models;
    for (const Statement& statement : statements) {
        // A new recipe is a grain by default, so the grain branch sets no kind.
        ModelRecipe model;
        model.statement = statement;
        if (statement.name == "grain") {
            statement.Expect(3);
            model.size = statement.Real(1, 0.001f, 5.0f);
            model.colour = statement.Colour(2);
        } else if (statement.name == "dummy") {
            statement.Expect(1);
            model.kind = ModelRecipe::Kind::Dummy;
        } else if (statement.name == "rim") {
            statement.Expect(4);
            model.kind = ModelRecipe::Kind::Rim;
            model.inner = statement.Real(1, 0.001f, 50.0f);
            // The lower bound depends on the inner radius just read, so the ring always has some
            // breadth; with inner at most 50 the range up to 100 is never empty.
            model.outer = statement.Real(2, model.inner + 0.001f, 100.0f);
            model.colour = statement.Colour(3);
        } else {
            statement.Fail("no statement of the models is called so (grain, dummy, rim)");
        }
        // Read after the branches, whose Expect calls have made sure that there is a first
        // argument.
        model.name = statement.arguments[0];
        if (model.name.empty() || model.name.size() > 64 || model.name.find_first_of(". ") != std::string::npos)
            statement.Fail("a name has no dots or blanks and at most 64 characters");
        // The name becomes both a folder and a description file in WriteModels, so a second model
        // of that name would overwrite the first.
        for (const ModelRecipe& other : models)
            if (other.name == model.name)
                statement.Fail("a model of this name is declared already");
        models.push_back(model);
    }
    return models;
}

std::vector<std::string> WriteModels(const std::vector<ModelRecipe>& models, const fs::path& folder)
{
    std::vector<std::string> descriptions;
    for (const ModelRecipe& model : models) {
        WriteExportBigFile(model.name, {ModelNode(model)}, folder / "graphic" / model.name);
        // A rim waits hidden for the effect that shows it.
        const char* shown = model.kind == ModelRecipe::Kind::Rim ? "invisible" : "visible";
        // A grain "pebble" gives "model_pebble.dsc" with the line "resource(geometry, pebble,
        // pebble, pebble, visible)".
        const std::string description = "model_" + model.name + ".dsc";
        WriteFile(folder / description, "resource(geometry, " + model.name + ", " + model.name + ", " + model.name +
                                            ", " + shown + ")\n");
        descriptions.push_back(description);
    }
    return descriptions;
}

} // namespace demo
