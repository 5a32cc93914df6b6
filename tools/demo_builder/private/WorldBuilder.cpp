#include "WorldBuilder.h"

#include "Actors.h"
#include "Hotspots.h"
#include "Lights.h"
#include "Models.h"
#include "NodeName.h"
#include "OutputFiles.h"
#include "Panels.h"
#include "Particles.h"
#include "Pictures.h"
#include "Water.h"
#include "Widgets.h"
#include "Panorama.h"
#include "RecordFile.h"
#include "RecipeFile.h"
#include "SourceError.h"
#include "Sounds.h"
#include "Thumbnails.h"

#include "texturebox/TextureBoxRecord.h"

#include <ozm_aisdk/CommandManager.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContextIdentifier.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureBox.h>

#include <ozm_base/BigFileBuilder.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace demo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNodeDescription = "node.dsc";
constexpr const char* kOrientations = "orientations.dsc";
constexpr const char* kPanoramaRecipe = "panorama.dsc";
constexpr const char* kDepthRecipe = "depth.dsc";
constexpr const char* kHotspotRecipe = "hotspots.dsc";
constexpr const char* kPanelRecipe = "panels.dsc";
constexpr const char* kPictureRecipe = "pictures.dsc";
constexpr const char* kWidgetRecipe = "widgets.dsc";
constexpr const char* kParticleRecipe = "particles.dsc";
constexpr const char* kModelRecipe = "models.dsc";
constexpr const char* kWaterRecipe = "water.dsc";
constexpr const char* kLightRecipe = "lights.dsc";
constexpr const char* kThumbnailRecipe = "zip.dsc";
constexpr const char* kFontFolder = "font";
constexpr const char* kActorFolder = "actors/";
constexpr const char* kAnimationFolder = "anim";
constexpr const char* kPanoramaName = "panorama";
constexpr const char* kPanoramaComponent = "day";
// The depth images: a component of the panorama's bundle, drawn by a second
// box of the node, the z-box the depth of field reads.
constexpr const char* kDepthComponent = "depth";
// The even light map of a panorama lit by a light set.
constexpr const char* kLightMapComponent = "lamp";
// The node's own panorama is its default layer, the name the game's logic
// finds it by (the main menu hides its scenery so); its depth images are the
// z-box of that layer.
constexpr const char* kPanoramaBoxName = "layer_default";
constexpr const char* kDepthBoxName = "z_layer_default";
// The hand the user controls show and fade: the global context's own, named
// in their init file.
constexpr const char* kHandCursorName = "hand_cursor";

std::unique_ptr<oxa::ParsedFile> ParseChecked(const std::string& file, const std::string& text)
{
    CheckDescriptionText(file, text);
    const uint32_t before = oxa::Parser::GetDiagnosticCount();
    std::unique_ptr<oxa::ParsedFile> parsed(oxa::Parser::ParseText(text.data(), text.size(), file.c_str()));
    if (!parsed || oxa::Parser::GetDiagnosticCount() != before)
        throw SourceError(file, 0, std::string("the engine's parser refuses it: ") + oxa::Parser::GetLastDiagnostic());
    return parsed;
}

// The files below `folder`, relative to it, in name order.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An actor model's recipe: "actors/<model>.dsc".
bool IsActorRecipe(const std::string& name)
{
    const std::string folder = kActorFolder;
    return name.compare(0, folder.size(), folder) == 0 && EndsWith(name, ".dsc") &&
           name.find('/', folder.size()) == std::string::npos;
}

// A description file in one of the folders whose files resources name:
// "widgets/<name>.dsc", "curves/<name>.dsc", or a cursor rail's
// "rails/<name>.dsc" and the spline it reads beside it ("<spline>.spl").
bool IsReferencedDescription(const std::string& name)
{
    for (const std::string folder : {"widgets/", "curves/", "rails/"})
        if (name.compare(0, folder.size(), folder) == 0 &&
            (EndsWith(name, ".dsc") || (folder == "rails/" && EndsWith(name, ".spl"))) &&
            name.find('/', folder.size()) == std::string::npos)
            return true;
    return false;
}

// A cursor rail's description names the geometry it carries, which the
// cursor grabs it by ("null" for none): a hotspot of its own context. A
// panel would not do: the rail moves what it carries from where it stood
// when the rail was loaded, and a panel is put in its place only once its
// context is active. Any other name would only show at run time, as a rail
// that nothing grabs.
void CheckRailHotspot(const std::string& file, const std::string& text, const std::set<std::string>& hotspots)
{
    unsigned line = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++line;
        const std::string row = text.substr(start, end - start);
        start = end + 1;
        const size_t at = row.find_first_not_of(" \t");
        if (at == std::string::npos || row.compare(at, 8, "hotspot(") != 0)
            continue;
        const size_t comma = row.find(',', at);
        const size_t close = row.find(')', at);
        if (comma == std::string::npos || close == std::string::npos || close < comma)
            continue; // the parser has told of it already
        std::string name = row.substr(comma + 1, close - comma - 1);
        name.erase(0, name.find_first_not_of(" \t\""));
        name.erase(name.find_last_not_of(" \t\"") + 1);
        if (name != "null" && hotspots.count(name) == 0)
            throw SourceError(file, line, "the rail's hotspot \"" + name +
                                              "\" is no hotspot of its context (hotspots.dsc)");
    }
}

// Command scripts end their lines with CR-LF, whatever the source's.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The 3D hand cursor's description: a right hand a little below and right of
// the cursor point, drawn at 80 % opacity, leaning with the view's speed.
std::string HandCursorRecord()
{
    tavik::CursorResource hand;
    hand.SetName(kHandCursorName);
    hand.m_pivotOffset = oxa::Vector3(0.02f, -0.03f, 0.5f);
    hand.m_depth = 3.0f;
    hand.m_scale = 0.1f;
    hand.m_defaultAlpha = 0.8f;
    hand.m_speedMin = 0.5f;
    hand.m_speedMax = 5.0f;
    hand.m_maxDisplacementX = 0.05f;
    hand.m_maxDisplacementY = 0.03f;
    hand.m_displacementSmoothing = 0.8f;
    hand.m_referenceSpeed = 4.0f;
    hand.m_maxRoll = 15.0f * tavik::CursorResource::kDegreesToRadians;
    hand.m_maxPitch = 10.0f * tavik::CursorResource::kDegreesToRadians;
    hand.m_maxYaw = 20.0f * tavik::CursorResource::kDegreesToRadians;
    hand.m_orientationSmoothing = 0.9f;
    return BlockRecordFile(tavik::CursorResource::ResourceID(), [&](oxa::BinaryWriter& writer) { hand.Serialize(writer); });
}

} // namespace

WorldBuilder::WorldBuilder(fs::path sources, fs::path output)
    : m_Sources(std::move(sources)), m_Output(std::move(output)), m_Names(m_Sources.parent_path())
{
}

std::string WorldBuilder::Source(const fs::path& path) const
{
    return fs::relative(path, m_Sources.parent_path()).generic_string();
}

void WorldBuilder::Build()
{
    const fs::path preferences = m_Sources / "data.dsc";
    if (!fs::exists(preferences))
        throw SourceError(Source(preferences), 0, "the data's preferences are missing");
    const std::string text = ReadFile(preferences);
    ParseChecked(Source(preferences), text);
    WriteFile(m_Output / "data.dsc", text);

    if (!fs::is_directory(m_Sources / "common"))
        throw SourceError(Source(m_Sources / "common"), 0, "the global context's folder is missing");
    const fs::path nodes = m_Sources / "nodes";
    if (!fs::is_directory(nodes))
        throw SourceError(Source(nodes), 0, "the world has no nodes");
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(nodes))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    // Every name a file uses is checked against what its context defines,
    // the contexts built later included.
    for (const fs::path& folder : folders)
        m_Names.AddContext(folder.filename().string(), folder);
    m_Names.AddContext("shared", m_Sources / "shared");
    m_Names.AddSounds(m_Sources / "sound" / "sounds.dsc");
    BuildFonts();
    const std::string hand = std::string(kHandCursorName) + ".bin";
    WriteFile(m_Output / "common" / hand, HandCursorRecord());
    BuildContext(m_Sources / "common", m_Output / "common", false, hand + "\n");
    // A world may share nothing between its nodes: the shared context is
    // then empty.
    if (fs::is_directory(m_Sources / "shared"))
        BuildContext(m_Sources / "shared", m_Output / "shared", false);
    else
        WriteFile(m_Output / "shared" / "binarizer_loader.log", "");
    for (const fs::path& folder : folders)
        BuildNode(folder);
    BuildSounds();
    BuildThumbnails();
    // The folders the data configuration mounts beside the contexts, made
    // when the world puts nothing in them (the demo has no translation).
    for (const char* mounted : {"sound", "video", "localisation", "common/zip"})
        fs::create_directories(m_Output / mounted);
}

void WorldBuilder::BuildSounds()
{
    const fs::path recipe = m_Sources / "sound" / "sounds.dsc";
    if (!fs::exists(recipe))
        return;
    const std::string file = Source(recipe);
    const std::vector<Statement> statements = ParseRecipe(file, ReadFile(recipe));
    const std::vector<SoundRecipe> sounds = ReadSounds(statements);
    for (const Statement& statement : statements)
        if ((statement.name == "plays_in" || statement.name == "heard_in") && !fs::is_directory(m_Sources / "nodes" / statement.arguments[1]))
            statement.Fail("the world has no node " + statement.arguments[1]);
    WriteSounds(sounds, m_Output / "sound", ReadSequences(statements, sounds));
}

void WorldBuilder::BuildThumbnails()
{
    const fs::path recipe = m_Sources / "common" / kThumbnailRecipe;
    if (!fs::exists(recipe))
        return;
    const std::string file = Source(recipe);
    for (const ThumbnailRecipe& thumbnail : ReadThumbnails(ParseRecipe(file, ReadFile(recipe)))) {
        const fs::path node = m_Sources / "nodes" / thumbnail.node;
        if (!fs::is_directory(node))
            thumbnail.statement.Fail("the world has no node " + thumbnail.node);
        if (!fs::exists(node / kPanoramaRecipe))
            thumbnail.statement.Fail("the node " + thumbnail.node + " has no panorama to picture");
        const tavik::ContextIdentifier identifier = NodeIdentifier(file, thumbnail.statement.line, thumbnail.node);
        size_t face = Panorama::kFaceCount;
        for (size_t i = 0; i < Panorama::kFaceCount; ++i)
            if (thumbnail.face == Panorama::FaceName(i))
                face = i;
        if (face == Panorama::kFaceCount)
            thumbnail.statement.Fail("\"" + thumbnail.face + "\" is no face (back, front, left, right, top, bottom)");
        const Panorama panorama(ParseRecipe(Source(node / kPanoramaRecipe), ReadFile(node / kPanoramaRecipe)));
        // The travel service reads the folders "w<world>/z<zone>/n<node>".
        char folder[32];
        std::snprintf(folder, sizeof folder, "w%u/z%02u/n%03u", unsigned(identifier.GetWorld()), unsigned(identifier.GetZone()),
                      unsigned(identifier.GetNode()));
        const fs::path target = m_Output / "common" / "zip" / folder;
        for (const bool greyed : {false, true})
            WriteFile(target / (greyed ? "greyed.png" : "normal.png"),
                      EncodePng(PaintThumbnail(panorama.Face(face), panorama.Size(), thumbnail.size, greyed),
                                thumbnail.size, thumbnail.size));
    }
}

void WorldBuilder::BuildFonts()
{
    const fs::path folder = m_Sources / "common" / kFontFolder;
    if (!fs::is_directory(folder))
        return;
    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    for (const fs::path& recipe : recipes) {
        const std::string file = Source(recipe);
        if (recipe.extension() != ".dsc" || !fs::is_regular_file(recipe))
            throw SourceError(file, 0, "a font's recipe is a file font/<name>.dsc");
        const std::vector<Statement> statements = ParseRecipe(file, ReadFile(recipe));
        if (statements.empty())
            throw SourceError(file, 0, "a font has glyphs");
        Lettering lettering(statements);
        lettering.WriteFont(recipe.stem().string(), m_Output / "common" / kFontFolder);
        if (!m_Lettering)
            m_Lettering = std::move(lettering);
    }
}

void WorldBuilder::BuildContext(const fs::path& source, const fs::path& target, bool node, std::string list)
{
    unsigned faceSize = 0;
    // A panorama lit by a light set of the node is listed after the light
    // sets, which its box finds by name as it loads.
    std::string panoramaRecord;
    const std::string litBy = node && fs::exists(source / kLightRecipe)
                                  ? PanoramaLightset(ParseRecipe(Source(source / kLightRecipe),
                                                                 ReadFile(source / kLightRecipe)))
                                  : std::string();
    if (node && fs::exists(source / kPanoramaRecipe)) {
        const std::string file = Source(source / kPanoramaRecipe);
        const Panorama panorama(ParseRecipe(file, ReadFile(source / kPanoramaRecipe)));
        faceSize = panorama.Size();
        const fs::path staging = target.string() + ".panorama";
        panorama.WriteBundleFolder(staging, kPanoramaComponent);
        if (!litBy.empty())
            panorama.WriteUniformComponent(staging, kLightMapComponent, 0xFFFFFFFFu);
        const bool depth = fs::exists(source / kDepthRecipe);
        if (depth) {
            const std::string depthFile = Source(source / kDepthRecipe);
            const Panorama images(ParseRecipe(depthFile, ReadFile(source / kDepthRecipe)));
            if (images.Size() != faceSize)
                throw SourceError(depthFile, 0, "the depth images are of another size than the panorama's faces (" +
                                                    std::to_string(faceSize) + ")");
            images.WriteBundleFolder(staging, kDepthComponent);
        }
        const std::string bundle = std::string(kPanoramaName) + ".ozmb";
        fs::create_directories(target);
        ozm_base::BigFileBuilder::BuildFromDirectory(kPanoramaName, (staging.string() + "/").c_str(), true,
                                                     (target / bundle).c_str());
        fs::remove_all(staging);
        if (!fs::exists(target / bundle))
            throw SourceError(file, 0, "the panorama's bundle was not written");

        // The box is drawn from its one component, lit as it stands, in the
        // farthest layer: the layers are drawn far to near, so the panels
        // the node places in front of it (layer 4) are drawn over it.
        tavik::TextureBoxRecord record;
        record.name = kPanoramaBoxName;
        record.layerIndex = tavik::PanelResource::kFarLayerIndex;
        record.bundle = "/node/" + bundle;
        record.components = {kPanoramaComponent};
        record.states = {{3, {"state_default", "1", kPanoramaComponent}}};
        if (!litBy.empty()) {
            // Lit: the faces modulated by an even light map, whose blend
            // factor is the light set's (one modulated picture of two).
            record.components.push_back(kLightMapComponent);
            record.states = {{tavik::TextureBox::kStateLightmapModAdd,
                              {"state_default", "2", "1", kPanoramaComponent, kLightMapComponent,
                               source.filename().string() + "." + litBy}}};
        }
        WriteFile(target / (std::string(kPanoramaName) + ".bin"), RecordFile(tavik::TextureBox::ResourceID(),
                                             [&](oxa::BinaryWriter& writer) { record.Write(writer); }));
        panoramaRecord = std::string(kPanoramaName) + ".bin\n";
        if (litBy.empty())
            list += panoramaRecord;
        if (depth) {
            // Grey levels of the scenery's depth, which the z-box render
            // method draws into the depth image; loaded while the depth of
            // field is on.
            tavik::TextureBoxRecord depthBox;
            depthBox.name = kDepthBoxName;
            depthBox.zBox = true;
            depthBox.layerIndex = 0;
            depthBox.bundle = record.bundle;
            depthBox.components = {kDepthComponent};
            depthBox.states = {{3, {"state_default", "1", kDepthComponent}}};
            WriteFile(target / (std::string(kDepthBoxName) + ".bin"),
                      RecordFile(tavik::TextureBox::ResourceID(),
                                 [&](oxa::BinaryWriter& writer) { depthBox.Write(writer); }));
            list += std::string(kDepthBoxName) + ".bin\n";
        }
    }
    if (!litBy.empty() && faceSize == 0)
        throw SourceError(Source(source / kLightRecipe), 0, "the panorama a light set lights is missing: the node has none");
    if (node && !fs::exists(source / kPanoramaRecipe) && fs::exists(source / kDepthRecipe))
        throw SourceError(Source(source / kDepthRecipe), 0, "depth images lie behind a panorama, and the node has none");
    // The hotspots a rail of the context may carry.
    std::set<std::string> hotspotNames;
    if (node && fs::exists(source / kHotspotRecipe)) {
        const std::string file = Source(source / kHotspotRecipe);
        if (faceSize == 0)
            throw SourceError(file, 0, "hotspots lie on a panorama, and the node has none");
        const std::vector<HotspotRect> hotspots = ReadHotspots(ParseRecipe(file, ReadFile(source / kHotspotRecipe)), faceSize);
        for (const HotspotRect& hotspot : hotspots)
            hotspotNames.insert(source.filename().string() + "." + hotspot.name);
        WriteFile(target / "hotspots.bin",
                  WriteHotspots(hotspots, faceSize, tavik::TextureBoxRecord().radius, target / "hotspots.big",
                                "/node/hotspots.big"));
        list += "hotspots.bin\n";
    }
    if (node && fs::exists(source / kWaterRecipe)) {
        const std::string file = Source(source / kWaterRecipe);
        if (faceSize == 0)
            throw SourceError(file, 0, "water lies in a panorama, and the node has none");
        const std::vector<WaterRecipe> waters = ReadWater(ParseRecipe(file, ReadFile(source / kWaterRecipe)), faceSize);
        // The water lies on the panorama's texture box, the node's default layer.
        const std::string box = source.filename().string() + "." + kPanoramaBoxName;
        for (const std::string& record : WriteWater(waters, faceSize, box, target))
            list += record + "\n";
    }

    if (fs::exists(source / kPanelRecipe)) {
        const std::string file = Source(source / kPanelRecipe);
        const NodePanels panels = ReadPanels(ParseRecipe(file, ReadFile(source / kPanelRecipe)));
        const bool lettered = std::any_of(panels.videos.begin(), panels.videos.end(), [](const VideoRecipe& video) {
            return video.kind == VideoRecipe::Kind::Digits || video.kind == VideoRecipe::Kind::Labelled;
        });
        if (lettered && !m_Lettering)
            throw SourceError(file, 0, "a digit or labelled video is lettered with the world's font, and it has "
                                       "none (common/font/<name>.dsc)");
        for (const std::string& record : WritePanels(panels, source.filename().string(), target, m_Output / "video",
                                                     m_Lettering ? &*m_Lettering : nullptr))
            list += record + "\n";
    }

    std::vector<PictureRecipe> pictures;
    if (fs::exists(source / kPictureRecipe)) {
        const std::string file = Source(source / kPictureRecipe);
        pictures = ReadPictures(ParseRecipe(file, ReadFile(source / kPictureRecipe)));
        if (!m_Lettering && !pictures.empty())
            throw SourceError(file, 0, "the pictures are lettered with the world's font, and it has none "
                                       "(common/font/<name>.dsc)");
        for (const std::string& record : WritePictures(pictures, *m_Lettering, target))
            list += record + "\n";
    }

    // After the pictures: the widgets take their textures as they are read.
    if (fs::exists(source / kWidgetRecipe)) {
        const std::string file = Source(source / kWidgetRecipe);
        const std::vector<WidgetResourceRecipe> widgets = ReadWidgets(ParseRecipe(file, ReadFile(source / kWidgetRecipe)));
        for (const std::string& record : WriteWidgets(widgets, target))
            list += record + "\n";
    }

    // After the pictures: sprite systems and flares take their textures as
    // they are read.
    const auto isTexture = [&](const std::string& texture) {
        return std::any_of(pictures.begin(), pictures.end(), [&](const PictureRecipe& picture) {
            return picture.kind != PictureRecipe::Kind::Button && picture.name == texture;
        });
    };
    // The models before the particle systems: the logic hands them to the
    // systems' renderers.
    std::vector<ModelRecipe> models;
    if (fs::exists(source / kModelRecipe)) {
        models = ReadModels(ParseRecipe(Source(source / kModelRecipe), ReadFile(source / kModelRecipe)));
        for (const std::string& description : WriteModels(models, target))
            list += description + "\n";
    }
    if (fs::exists(source / kParticleRecipe)) {
        const std::string file = Source(source / kParticleRecipe);
        const std::vector<ParticleRecipe> systems =
            ReadParticles(ParseRecipe(file, ReadFile(source / kParticleRecipe)), isTexture);
        // Both name resources of the context.
        for (const ModelRecipe& model : models)
            for (const ParticleRecipe& system : systems)
                if (model.name == system.name)
                    model.statement.Fail("the context has a particle system of this name (particles.dsc)");
        for (const std::string& record : WriteParticles(systems, source.filename().string(), target))
            list += record + "\n";
    }
    if (fs::exists(source / kLightRecipe)) {
        const std::string file = Source(source / kLightRecipe);
        const NodeLights lights = ReadLights(ParseRecipe(file, ReadFile(source / kLightRecipe)), isTexture);
        for (const std::string& record : WriteLights(lights, source.filename().string(), target))
            list += record + "\n";
    }
    if (!litBy.empty())
        list += panoramaRecord;

    for (const std::string& name : FilesBelow(source)) {
        const fs::path path = source / name;
        const std::string file = Source(path);
        if (node && (name == kNodeDescription || name == kOrientations || name == kPanoramaRecipe || name == kDepthRecipe ||
                     name == kHotspotRecipe || name == kWaterRecipe))
            continue;
        if (name == kPanelRecipe || name == kWidgetRecipe || name == kParticleRecipe || name == kModelRecipe ||
            name == kLightRecipe)
            continue;
        if (name == kPictureRecipe ||
            (source == m_Sources / "common" && (name == kThumbnailRecipe || name.compare(0, 5, "font/") == 0)))
            continue;
        const std::string text = ReadFile(path);
        // The model and its clips go where the context's actor model
        // resources look for them; the context's descriptions list them.
        if (IsActorRecipe(name)) {
            const ActorRecipe actor = ReadActor(file, ParseRecipe(file, text));
            WriteActor(actor, target / kAnimationFolder / actor.model);
            continue;
        }
        if (name.compare(0, 14, "command_block/") == 0 && EndsWith(name, ".cmd") &&
            name.find('/', 14) == std::string::npos) {
            CheckCommandScript(file, text,
                               [](const std::string& command) { return ai::CommandManager::Find(command.c_str()); });
            m_Names.CheckUses(file, text);
            WriteFile(target / name, WithCrLf(text));
            continue;
        }
        if (name.compare(0, 3, "ai/") == 0 && EndsWith(name, ".ai")) {
            const size_t classEnd = name.find('/', 3);
            if (classEnd == std::string::npos || name.find('/', classEnd + 1) != std::string::npos)
                throw SourceError(file, 0, "a logic init file lies at ai/<class>/<name>.ai");
            CheckInitFile(file, text);
            ParseChecked(file, text);
            m_Names.CheckUses(file, text);
            WriteFile(target / name, text);
            WorldNames::CheckMembers(file, text, name.substr(3, classEnd - 3), target / name);
            list += name + "\n";
            continue;
        }
        // Widget files, interpolator curves and rails are read by the
        // resources that name them, not listed themselves.
        if (IsReferencedDescription(name)) {
            ParseChecked(file, text);
            // A rail's hotspot is told of for what it must be, before its name.
            if (name.compare(0, 6, "rails/") == 0 && EndsWith(name, ".dsc"))
                CheckRailHotspot(file, text, hotspotNames);
            m_Names.CheckUses(file, text);
            WriteFile(target / name, text);
            continue;
        }
        if (EndsWith(name, ".dsc") && name.find('/') == std::string::npos) {
            ParseChecked(file, text);
            m_Names.CheckUses(file, text);
            WriteFile(target / name, text);
            list += name + "\n";
            continue;
        }
        throw SourceError(file, 0, "is no kind of source the builder knows (resource .dsc, ai/<class>/<name>.ai, "
                                   "command_block/<name>.cmd, widgets/<name>.dsc, curves/<name>.dsc, actors/<model>.dsc, "
                                   "rails/<name>.dsc and <spline>.spl)");
    }
    WriteFile(target / "binarizer_loader.log", list);
}

void WorldBuilder::BuildNode(const fs::path& source)
{
    const std::string name = source.filename().string();
    const tavik::ContextIdentifier identifier = NodeIdentifier(Source(source), 0, name);
    const fs::path description = source / kNodeDescription;
    if (!fs::exists(description))
        throw SourceError(Source(description), 0, "the node's description is missing");
    const std::string descriptionText = ReadFile(description);
    const std::unique_ptr<oxa::ParsedFile> parsedDescription = ParseChecked(Source(description), descriptionText);
    const fs::path orientations = source / kOrientations;
    const std::string orientationsText = fs::exists(orientations) ? ReadFile(orientations) : "{orientations\n}\n";
    const std::unique_ptr<oxa::ParsedFile> parsedOrientations = ParseChecked(Source(orientations), orientationsText);

    // The node's folder, where the engine looks for it. (Its files stay
    // loose: a node's list names its logic init files in the case of their
    // class, which a bundle, holding its names in lower case, would not
    // find.)
    const std::string path = tavik::ResourceManager::NodePath(identifier);
    const fs::path folder = m_Output / path.substr(std::string("/gamedata/").size());

    BuildContext(source, folder, true);
    tavik::Context stored("/stored/", identifier);
    stored.GetNode()->LoadDSCFile(parsedDescription.get());
    stored.GetNode()->LoadOrientationsFile(parsedOrientations.get());
    WriteFile(folder / "context.bin", RecordFile(tavik::Context::ResourceID(),
                                            [&](oxa::BinaryWriter& writer) { stored.Serialize(writer); }));
    ++m_Nodes;
}

} // namespace demo
