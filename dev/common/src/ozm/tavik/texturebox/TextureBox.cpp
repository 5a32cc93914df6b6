/*
 * Builds a cube whose faces are cut into slices, loads pictures for the slices from a mounted
 * bundle, and switches between sets of materials that show them. Reading a record leads from
 * Serialize to OnSerialize, which loads the components (pictures by slice), then the states
 * (materials by slice, made from those pictures), and then selects a default state. SetState puts
 * the materials of a state on the slices, and Render submits the visible ones after asking
 * CubeSliceVisibility. The slicing has to be known before the cube is made or a picture is placed.
 */
#include <ozm_tavik/TextureBox.h>

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/ShadowMaterialResource.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/TextureBoxSliceExternalData.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/ZBoxMaterialResource.h>
#include <ozm_tavik/ZBoxRenderMethod.h>

#include "core/Warning.h"
#include "resource/BundleMount.h"
#include "resource/SerializedResource.h"

#include <ozm_base/BigFileDrive.h>
#include <orvo_tools/Shapes.h>
#include <orvo_tools/TextureLoading.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavik {

const ozm_base::Class TextureBox::ms_class("TextureBox", &GeometryResource::ms_class, 0, nullptr);
// The position in this table is the face index. The names also serve as keys in the slicing file
// ("back_slicing") and as prefixes of picture and material names ("front_01_02"), so a change here
// changes what is found on disk.
const char* const TextureBox::ms_faceName[kFaceTypeCount] = {"back", "front", "left", "right", "top", "bottom"};

// Passes the update request on to whoever is connected to the signal. The cast relies on the
// updater being attached to textures, as AllocDynamicSlice does.
void TextureBoxSliceUpdater::Update(orvo::Resource* resource)
{
    m_SignalUpdateTexture.Emit(static_cast<orvo::Texture*>(resource));
}

namespace {

// Reads a decimal count; anything else counts 0.
uint32_t Count(const char* text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text ? text : "", &end, 10);
    // The whole text has to be digits up to its end: "12" gives 12, "12x" gives 0. Empty or null
    // text gives 0 as well. The upper bound matters where unsigned long has 64 bits.
    return end && *end == '\0' && value <= 0xFFFFFFFFul ? static_cast<uint32_t>(value) : 0;
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The face a picture's name begins with, or -1.
int FaceOfName(const char* name)
{
    for (uint32_t face = 0; face < kFaceTypeCount; ++face) {
        const size_t length = std::strlen(TextureBox::ms_faceName[face]);
        // The underscore must follow directly, so "front_01_01.png" gives 1 while
        // "frontal_01_01.png" gives -1.
        if (std::strncmp(name, TextureBox::ms_faceName[face], length) == 0 && name[length] == '_')
            return static_cast<int>(face);
    }
    return -1;
}

} // namespace

// Both containers become children of the box at once. Pictures are later hung below "components"
// and materials below "states", which makes the containers their owners; the maps used for lookups
// hold plain pointers to them.
TextureBox::TextureBox()
{
    m_Components = ContainerResource::Create();
    m_Components->SetName("components");
    AddResource(m_Components);
    m_States = ContainerResource::Create();
    m_States->SetName("states");
    AddResource(m_States);
}

TextureBox::~TextureBox() = default;

Resource* TextureBox::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<TextureBox>(serializer);
}

void TextureBox::Activate()
{
    NevraNodeResource::Activate();
    // The renderer may not exist, in which case the box is active but not registered.
    if (TextureBoxRenderer* renderer = TextureBoxRenderer::Get())
        renderer->RegisterTextureBox(this);
}

void TextureBox::Deactivate()
{
    NevraNodeResource::Deactivate();
    if (TextureBoxRenderer* renderer = TextureBoxRenderer::Get())
        renderer->UnRegisterTextureBox(this);
}

void TextureBox::Serialize(oxa::Serializer& serializer)
{
    NevraNodeResource::Serialize(serializer);
    // The name is kept in plain form in the member and passes through an encrypted string in the
    // record. The local starts with the current name for writing and is copied back after a read.
    ozm_base::EncryptedString bundle(m_BundleName.c_str());
    serializer.Begin();
    bundle.Serialize(serializer);
    serializer.End();
    serializer.Serialize(m_Radius);
    serializer.Serialize(m_ZBox);
    serializer.Serialize(m_ZNear);
    serializer.Serialize(m_ZFar);
    serializer.Serialize(m_ZExponent);
    serializer.Serialize(m_LayerMask);
    // The layer index is reached through accessors, so a local carries it through the serialiser
    // and is put back below when reading.
    uint32_t layerIndex = GetLayerIndex();
    serializer.Serialize(layerIndex);
    if (!serializer.IsReading())
        return;
    m_BundleName = bundle.c_str();
    SetLayerIndex(layerIndex);

    // The counts are not trusted for a reservation: a cut record ends with
    // the serialiser's exception after what it really holds.
    uint32_t count = 0;
    serializer.Serialize(count);
    std::vector<ozm_base::EncryptedString> components;
    for (uint32_t i = 0; i < count; ++i) {
        components.emplace_back();
        serializer.Begin();
        components.back().Serialize(serializer);
        serializer.End();
    }
    // The same variable now takes the number of states. A state is a type followed by its own
    // number of strings, whose meaning depends on the type and is worked out in LoadStates.
    serializer.Serialize(count);
    std::vector<StateDesc> states;
    for (uint32_t i = 0; i < count; ++i) {
        states.emplace_back();
        StateDesc& state = states.back();
        serializer.Begin();
        serializer.Serialize(state.m_Type);
        uint32_t strings = 0;
        serializer.Serialize(strings);
        for (uint32_t s = 0; s < strings; ++s) {
            state.m_Strings.emplace_back();
            serializer.Begin();
            state.m_Strings.back().Serialize(serializer);
            serializer.End();
        }
        serializer.End();
    }
    OnSerialize(components, states);
}

void TextureBox::OnSerialize(std::vector<ozm_base::EncryptedString>& components, std::vector<StateDesc>& states)
{
    Engine* engine = Engine::GetSingletonInstanceFast();
    // Filtering happens before anything is loaded, so the pictures of dropped components are not
    // read at all.
    if (engine && engine->GetQualityValue() == 2) {
        // The reduced quality drops the shadows and their pictures, and the
        // one-picture light-set states.
        std::vector<std::string> dropped;
        std::vector<StateDesc> kept;
        for (StateDesc& state : states) {
            if (state.m_Type == kStateShadow) {
                // Strings 0 and 1 are the name and the count, so string 3 is the second component
                // of a shadow state. That component is removed from the list below.
                if (state.m_Strings.size() > 3)
                    dropped.emplace_back(state.m_Strings[3].c_str());
                continue;
            }
            // A dropped "state_ls_x" can still be requested: at this quality SetState falls back
            // to "state_x".
            if (state.m_Type == kStateBlender && state.m_Strings.size() > 1 &&
                Count(state.m_Strings[1].c_str()) == 1 && StartsWith(state.m_Strings[0].c_str(), "state_ls"))
                continue;
            kept.push_back(std::move(state));
        }
        states = std::move(kept);
        std::vector<ozm_base::EncryptedString> keptComponents;
        for (ozm_base::EncryptedString& name : components) {
            bool drop = false;
            // Components are removed by name for the whole box. A remaining state that names the
            // same one finds no pictures in it and treats it as missing.
            for (const std::string& d : dropped)
                drop = drop || d == name.c_str();
            if (!drop)
                keptComponents.push_back(std::move(name));
        }
        components = std::move(keptComponents);
    }

    // The order matters: LoadStates looks up the pictures stored by LoadComponents, the render
    // method below goes to the tasks of the cube made there, and the default state needs both.
    LoadComponents(components);
    LoadStates(states);

    // The Z-box flag wins over the layer mask when both are set, and it replaces the layer index
    // read from the record with 0.
    if (m_ZBox) {
        SetLayerNodeType(Node::LAYER_NODE_ZBOX);
        SetLayerIndex(0);
        // This replaces the render method that InitSliceRenderTask gave the tasks. Without a
        // module or a method the tasks keep the earlier one.
        OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
        orvo::RenderMethod* method = module ? module->GetZBoxRenderMethod() : nullptr;
        if (method) {
            for (Face& face : m_Faces)
                for (std::vector<Slice>& row : face.m_Slices)
                    for (Slice& slice : row)
                        for (orvo::RenderTask* task : {slice.m_MainTask.Get(), slice.m_SecondTask.Get()})
                            if (task)
                                task->SetRenderMethod(method);
        }
    } else if (m_LayerMask) {
        SetLayerNodeType(Node::LAYER_NODE_LAYER_MASK);
    } else {
        SetLayerNodeType(Node::LAYER_NODE_TEXTURE_BOX);
    }

    // Without a state the tasks stay hidden, as InitSliceRenderTask left them. The light-set
    // default is preferred when the box has one.
    if (!m_StateMaterials.empty())
        SetState(m_StateMaterials.count("state_ls_default") ? "state_ls_default" : "state_default", true);
}

oxa::BasicString TextureBox::Owner() const
{
    // A box is read with its context: reports name the node, whose folder
    // its "/node/" paths stand for.
    oxa::BasicString owner("Texture box \"");
    owner += GetName();
    owner += '"';
    const ResourceManager* const manager = ResourceManager::GetSingletonInstanceFast();
    // A context that is being loaded comes before the current one, since a box is usually reported
    // on while its context loads. With neither, the text names the box alone.
    const Context* context = manager ? manager->GetLoadingContext() : nullptr;
    if (context == nullptr && manager != nullptr)
        context = manager->GetCurrentContext();
    if (context != nullptr) {
        owner += " of \"";
        owner += context->GetName();
        owner += "\" (";
        owner += context->GetPath();
        owner += ')';
    }
    return owner;
}

void TextureBox::LoadComponents(const std::vector<ozm_base::EncryptedString>& names)
{
    // The slicing and the pictures are read from the mounted bundle, so a failed mount ends the
    // function before a cube is made. LoadStates still runs afterwards, but with no component to
    // draw on.
    BundleMount mount(m_BundleName.c_str(), kMountPoint);
    if (!mount.IsMounted()) {
        TAVIK_WARNING("%s: the bundle \"%s\" cannot be opened (%s); nothing is loaded", Owner().c_str(),
                      m_BundleName.c_str(), mount.Reason().c_str());
        return;
    }
    // The slicing comes first: CreateCube makes tasks for the slices it defines, and LoadTextures
    // refuses pictures that lie outside it. The cube is given twice the radius as its size, so a
    // radius of 10 makes a size of 20.
    LoadSlicing("/bftex/cube.dsc");
    Set(CreateCube(m_Radius * 2.0f).Get());
    // Indexing the map creates an entry even when the component's folder is missing, so LoadStates
    // then finds an empty map under the name.
    for (const ozm_base::EncryptedString& name : names)
        LoadTextures(name.c_str(), m_ComponentTextures[name.c_str()]);
}

void TextureBox::LoadSlicing(const char* path)
{
    oxa::ParsedFile* file = ResourceLoader::GetFile(path);
    if (file) {
        for (uint32_t i = 0; i < file->GetChildCount(); ++i) {
            oxa::ParsedNode* node = file->GetChild(i);
            if (node && node->GetType() == oxa::ParsedNode::kSection)
                LoadSlicing(static_cast<oxa::ParsedSection*>(node));
        }
    } else {
        TAVIK_WARNING("%s: no slicing in \"%s\"", Owner().c_str(), path);
    }
    // Released after the loop, because the sections walked there come from the cached file.
    ResourceLoader::ReleaseCachedFiles();
}

// Reads the rows and columns of the faces from a "cube_mapping" section and leaves other sections
// alone. An entry "top_slicing" with the parameters 3 and 6 cuts the top face into 3 rows of 6
// columns. A face without an entry keeps the counts it had.
bool TextureBox::LoadSlicing(oxa::ParsedSection* section)
{
    if (!section || !section->GetIdentifier() || std::strcmp(section->GetIdentifier(), "cube_mapping") != 0)
        return false;
    for (uint32_t i = 0; i < section->GetChildCount(); ++i) {
        oxa::ParsedNode* node = section->GetChild(i);
        if (!node || node->GetType() != oxa::ParsedNode::kEntry || !node->GetIdentifier())
            continue;
        auto* entry = static_cast<oxa::ParsedEntry*>(node);
        for (uint32_t face = 0; face < kFaceTypeCount; ++face) {
            char key[32];
            std::snprintf(key, sizeof key, "%s_slicing", ms_faceName[face]);
            if (std::strcmp(entry->GetIdentifier(), key) != 0)
                continue;
            // Rows and columns are 16-bit decimals; the cube cuts a face into
            // at most 255 of each.
            const uint32_t rows = Count(entry->GetParameter(0));
            const uint32_t columns = Count(entry->GetParameter(1));
            if (rows > 255 || columns > 255) {
                TAVIK_WARNING("%s: the slicing of face %s (%u x %u) is too fine; ignored", Owner().c_str(),
                              ms_faceName[face], rows, columns);
                continue;
            }
            // Counts and slices change together, so m_Slices holds exactly m_Rows rows of
            // m_Columns entries. SliceAt and the loops over the faces index by the counts and
            // depend on this. A later entry for the same face replaces an earlier one.
            Face& target = m_Faces[face];
            target.m_Rows = rows;
            target.m_Columns = columns;
            target.m_Slices.assign(rows, std::vector<Slice>(columns));
        }
    }
    return false;
}

// Prepares a slice's task: it gets a slice data object in its container, the renderer's method if
// there is a renderer, and starts hidden. A task becomes visible through the material that
// SetState puts on the slice.
void TextureBox::InitSliceRenderTask(orvo::RenderTask* task)
{
    orvo::ExternalDataContainer* container = task->GetExternalDataContainer();
    if (!container) {
        oxa::RefPtr<orvo::ExternalDataContainer> made(orvo::ExternalDataContainer::Create());
        task->SetExternalDataContainer(made.Get());
        // The plain pointer is used after `made` has gone out of scope, so it relies on the task
        // holding the container.
        container = made.Get();
    }
    container->AddExternalData(new TextureBoxSliceExternalData());
    task->SetVisible(false);
    if (TextureBoxRenderer* renderer = TextureBoxRenderer::Get())
        if (orvo::RenderMethod* method = renderer->GetRenderMethod())
            task->SetRenderMethod(method);
}

// Gives a slice two tasks, main and second, and collects them all in one level of detail under a
// single node. A slice whose geometry cannot be made keeps both tasks empty, which is why later
// code tests them for null.
oxa::RefPtr<nevra::Node> TextureBox::CreateCube(float size)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    for (uint32_t f = 0; f < kFaceTypeCount; ++f) {
        Face& face = m_Faces[f];
        for (uint32_t column = 0; column < face.m_Columns; ++column) {
            for (uint32_t row = 0; row < face.m_Rows; ++row) {
                Slice& slice = face.m_Slices[row][column];
                // The casts to 8 bits lose nothing, because LoadSlicing refuses more than 255 rows
                // or columns.
                oxa::RefPtr<orvo::RenderTask> main(orvo_tools::GenerateCubicSphereFacePart(
                    static_cast<uint8_t>(f), size, static_cast<uint8_t>(face.m_Rows),
                    static_cast<uint8_t>(face.m_Columns), static_cast<uint8_t>(row), static_cast<uint8_t>(column),
                    false, false));
                if (!main)
                    continue;
                InitSliceRenderTask(main.Get());
                slice.m_MainTask = main;
                // Read before the task is added, the number of tasks is the position the new one
                // takes: the first slice made gets 0 and 1, the next 2 and 3.
                slice.m_MainTaskIndex = lod->GetNumberOfRenderTask();
                lod->AddRenderTask(main.Get());
                // The second task reuses the primitive of the main one, so both draw the same
                // piece of the face, and the material decides how to share the work between them.
                oxa::RefPtr<orvo::RenderTask> second(orvo::RenderTask::Create(main->GetPrimitive(), nullptr, nullptr));
                InitSliceRenderTask(second.Get());
                slice.m_SecondTask = second;
                slice.m_SecondTaskIndex = lod->GetNumberOfRenderTask();
                lod->AddRenderTask(second.Get());
            }
        }
    }
    instance->AddLOD(lod.Get());
    node->SetObject(instance.Get());
    return node;
}

void TextureBox::LoadTextures(const char* component, TextureMap& textures)
{
    ContainerResource* container = ContainerResource::Create();
    container->SetName(component);
    // A component named twice is loaded once: a second container of the
    // name would be owned by nobody.
    if (!m_Components->AddChild(container)) {
        delete container;
        TAVIK_WARNING("%s: component \"%s\" is named twice; loaded once", Owner().c_str(), component);
        return;
    }

    const std::string folder = std::string(kMountPoint) + component + "/";
    oxa::FileManager& files = oxa::FileManager::Instance();
    // A component without a folder is accepted without a report: its container stays empty, and so
    // does its picture map.
    if (!files.DirectoryExists(folder.c_str()))
        return;
    if (m_ZBox) {
        OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
        const DepthOfFieldEffect* depth = module ? &module->GetDepthOfFieldEffect() : nullptr;
        // A Z-box loads its pictures only for the depth of field effect. An effect that is off
        // merely for the moment counts as on, so the pictures are there when it returns.
        if (!depth || (!depth->IsEnabled() && !depth->GetTemporarelyDisabled()))
            return;
    }

    oxa::List<oxa::PathObject> listed;
    try {
        files.GetFileList((folder + "*").c_str(), listed);
    } catch (const oxa::Exception&) {
        return;
    }
    for (const oxa::PathObject& path : listed) {
        std::string file = path.GetVirtualPath() ? path.GetVirtualPath() : "";
        // Keeps the bare file name. With no slash in the path, npos + 1 wraps to 0 and nothing is
        // erased.
        file.erase(0, file.find_last_of('/') + 1);
        // Pictures are named <face>_<row>_<column>.<extension>, rows and
        // columns counted from 1; anything else is no slice of the box.
        const int face = FaceOfName(file.c_str());
        int row = 0;
        int column = 0;
        int consumed = 0;
        const char* underscore = std::strchr(file.c_str(), '_');
        // The scan starts at the first underscore: "front_01_02.png" gives row 1 and column 2. The
        // %n is reached after the dot has matched, so a name without an extension leaves
        // `consumed` at 0 and is refused.
        if (face < 0 || !underscore ||
            std::sscanf(underscore, "_%2d_%2d.%n", &row, &column, &consumed) != 2 || consumed == 0) {
            TAVIK_WARNING("%s: \"%s%s\" is not named after a slice; skipped", Owner().c_str(),
                          folder.c_str(), file.c_str());
            continue;
        }
        const Face& target = m_Faces[face];
        if (row < 1 || column < 1 || static_cast<uint32_t>(row) > target.m_Rows ||
            static_cast<uint32_t>(column) > target.m_Columns) {
            TAVIK_WARNING("%s: \"%s%s\" lies outside the %u x %u slicing of face %s; skipped",
                          Owner().c_str(), folder.c_str(), file.c_str(), target.m_Rows, target.m_Columns,
                          ms_faceName[face]);
            continue;
        }
        const std::string picture = folder + file;
        // Eight-bit pictures of a layer mask are alpha, of any other box grey.
        gfx_tools::FormatHint hint{};
        hint.m_value = m_LayerMask ? gfx_tools::FormatHint::SOURCE8BIT_ALPHA : gfx_tools::FormatHint::SOURCE8BIT_LUMINANCE;
        // The box's pictures are mostly opaque: marked so, their slices draw
        // without blending.
        oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromFile(picture.c_str(), 0, nullptr, hint,
                                                                           orvo_tools::TransparencyScan::Measure));
        char name[512];
        // The component is part of the name: row 1, column 2 of the front face in component "base"
        // becomes "base_front_01_02". The extension is left out, which is why two formats of one
        // picture collide below.
        std::snprintf(name, sizeof name, "%s_%s_%02d_%02d", component, ms_faceName[face], row, column);
        TextureResource* resource = TextureResource::CreateResource(name, texture.Get());
        if (Engine* engine = Engine::GetSingletonInstanceFast())
            engine->UpdateTime(false);
        // Two pictures of one slice (front_01_01.png and front_01_01.jpg):
        // the first listed keeps the slice.
        if (!container->AddChild(resource)) {
            delete resource;
            TAVIK_WARNING("%s: \"%s%s\" is a second picture of its slice; skipped", Owner().c_str(),
                          folder.c_str(), file.c_str());
            continue;
        }
        // File names count from 1 and addresses from 0, so "front_01_02" is stored under face 1,
        // row 0, column 1. The scan reads at most two characters per number, so the values fit 8
        // bits. The map borrows the resource from the container.
        textures[SliceAddress{static_cast<uint8_t>(face), static_cast<uint8_t>(row - 1),
                              static_cast<uint8_t>(column - 1)}] = resource;
    }
}

// Makes an unnamed material that the caller has to place and own; an unknown type gives null, and
// LoadStates then skips the slice. `count` must be at least 1 and `modulated` at most count - 1,
// which LoadStates checks, or the subtractions for the lightmap types would wrap.
MaterialResource* TextureBox::CreateMaterial(const StateDesc& state, uint32_t count, uint32_t modulated) const
{
    switch (state.m_Type) {
    case kStateBlender:
        if (m_ZBox)
            return static_cast<MaterialResource*>(ZBoxMaterialResource::CreateResource());
        return static_cast<MaterialResource*>(BlenderResource::CreateResource());
    case kStateLayerExtract:
        return static_cast<MaterialResource*>(LayerExtractResource::CreateResource());
    case kStateLightmap:
    case kStateLightmapModAdd: {
        auto* material = static_cast<LightmapModAddResource*>(LightmapModAddResource::CreateResource());
        // The first picture is the base and is counted in neither group. With 4 pictures, a plain
        // lightmap modulates 3 and adds none; the split type with 1 modulated picture adds 4 - 1 -
        // 1 = 2.
        const bool split = state.m_Type == kStateLightmapModAdd;
        material->TextureModCount(split ? modulated : count - 1);
        material->TextureAddCount(split ? count - modulated - 1 : 0);
        material->SetRequestingReduceRenderToTexture(false);
        return material;
    }
    case kStateShadow:
        return static_cast<MaterialResource*>(new ShadowMaterialResource());
    default:
        return nullptr;
    }
}

void TextureBox::LoadStates(const std::vector<StateDesc>& states)
{
    // The strings are the state's name, its number of pictures, for the split type the number of
    // modulated ones, then the component names, and last the light sets. In "state_a", "2",
    // "base", "glow", "lamp" the components are base and glow, and lamp is a light set. A faulty
    // state is dropped alone and the others still load.
    for (const StateDesc& state : states) {
        const std::vector<ozm_base::EncryptedString>& strings = state.m_Strings;
        if (strings.size() < 2) {
            TAVIK_WARNING("%s: a state without name or count is dropped", Owner().c_str());
            continue;
        }
        const char* name = strings[0].c_str();
        const uint32_t count = Count(strings[1].c_str());
        const bool split = state.m_Type == kStateLightmapModAdd;
        size_t first = 2;
        uint32_t modulated = 0;
        if (split) {
            if (strings.size() < 3) {
                TAVIK_WARNING("%s: state \"%s\" lacks its count of modulated pictures; dropped",
                              Owner().c_str(), name);
                continue;
            }
            // Of 3 pictures at most 2 can be modulated, as the base is not counted. A count of 0
            // passes this check and is refused by the next one.
            modulated = Count(strings[2].c_str());
            first = 3;
            // More modulated pictures than pictures would leave a negative
            // count of added ones.
            if (modulated >= count && count != 0 && modulated > count - 1) {
                TAVIK_WARNING("%s: state \"%s\" modulates %u of %u pictures; dropped", Owner().c_str(),
                              name, modulated, count);
                continue;
            }
        }
        if (count == 0 || strings.size() < first + count) {
            TAVIK_WARNING("%s: state \"%s\" names fewer components than it counts; dropped",
                          Owner().c_str(), name);
            continue;
        }
        // A component that was not loaded counts as a missing folder.
        static const TextureMap kNone;
        std::vector<const TextureMap*> components;
        // The order of the components is kept, with the base at index 0. A missing one keeps its
        // place through the empty map, so those after it do not move up.
        for (uint32_t i = 0; i < count; ++i) {
            const auto found = m_ComponentTextures.find(strings[first + i].c_str());
            components.push_back(found == m_ComponentTextures.end() ? &kNone : &found->second);
        }
        std::vector<LightsetResource*> lightsets;
        // Whatever follows the components names a light set. A name that finds nothing, or a
        // resource of another type, stays in the list as null and so keeps the positions of the
        // others.
        for (size_t i = first + count; i < strings.size(); ++i)
            lightsets.push_back(dynamic_cast<LightsetResource*>(Resource::GetResource(strings[i].c_str())));

        ContainerResource* container = ContainerResource::Create();
        container->SetName(name);
        // A state named twice keeps its first description: the materials of
        // a second would be owned by nobody.
        if (!m_States->AddChild(container)) {
            delete container;
            TAVIK_WARNING("%s: state \"%s\" is described twice; the first is kept", Owner().c_str(),
                          name);
            continue;
        }
        // The entry exists from here on even if no slice gets a material, so the state can still
        // be enumerated and selected.
        MaterialMap& materials = m_StateMaterials[name];

        for (uint32_t f = 0; f < kFaceTypeCount; ++f) {
            const Face& face = m_Faces[f];
            for (uint32_t column = 0; column < face.m_Columns; ++column) {
                for (uint32_t row = 0; row < face.m_Rows; ++row) {
                    const SliceAddress address{static_cast<uint8_t>(f), static_cast<uint8_t>(row),
                                               static_cast<uint8_t>(column)};
                    // The base component decides which slices the state covers: without a base
                    // picture the slice gets no material. A picture missing from a later component
                    // becomes a null source at its own position.
                    const auto base = components[0]->find(address);
                    if (base == components[0]->end())
                        continue;
                    std::vector<Resource*> sources{base->second};
                    for (size_t i = 1; i < components.size(); ++i) {
                        const auto found = components[i]->find(address);
                        sources.push_back(found == components[i]->end() ? nullptr : found->second);
                    }
                    MaterialResource* material = CreateMaterial(state, count, modulated);
                    if (!material)
                        continue;
                    // Position and name are set before Initialize, so the material already has
                    // them while it takes its sources.
                    material->m_Face = f;
                    material->m_Column = column;
                    material->m_Row = row;
                    char materialName[64];
                    // Names count from 1 as the picture files do: face 1, row 0, column 1 becomes
                    // "front_01_02". An address is visited once per state, so the names within a
                    // container differ.
                    std::snprintf(materialName, sizeof materialName, "%s_%02u_%02u", ms_faceName[f], row + 1,
                                  column + 1);
                    material->SetName(materialName);
                    material->Initialize(sources, lightsets);
                    container->AddChild(material);
                    // The container owns the material; the map keeps the plain pointer that
                    // SetState puts on the slices.
                    materials[address] = material;
                }
            }
        }
    }
}

// The shared bounds check for access to a slice from outside: a face, row or column out of range
// gives null, and the callers turn that into a null result or no action.
TextureBox::Slice* TextureBox::SliceAt(uint32_t face, uint32_t row, uint32_t column)
{
    if (face >= kFaceTypeCount || row >= m_Faces[face].m_Rows || column >= m_Faces[face].m_Columns)
        return nullptr;
    return &m_Faces[face].m_Slices[row][column];
}

// The const_cast serves to reuse the lookup above, which changes nothing; the result is const
// again.
const TextureBox::Slice* TextureBox::GetSlice(uint32_t face, uint32_t row, uint32_t column) const
{
    return const_cast<TextureBox*>(this)->SliceAt(face, row, column);
}

// Switches the slices to the materials of a named state. With `hideAll`, slices that the new state
// does not cover end up hidden; without it they keep their former material and visibility, so
// states can be laid over one another. An unknown name changes no material, but it still hides the
// faces if asked to.
void TextureBox::SetState(const char* name, bool hideAll)
{
    if (!name)
        name = "";
    // Emitted before the name is looked up, so listeners also hear of requests that find no state.
    // The changed signal below is sent only when one was found.
    m_SignalBeforeStateChange.Emit(this, name);
    if (hideAll) {
        for (uint32_t face = 0; face < kFaceTypeCount; ++face)
            SetFaceVisibility(face, false);
    }
    auto found = m_StateMaterials.find(name);
    Engine* engine = Engine::GetSingletonInstanceFast();
    // OnSerialize drops one-picture light-set states at this quality, so "state_ls_night" falls
    // back to "state_night". The current state name and both signals carry the name that was asked
    // for, not the one found.
    if (found == m_StateMaterials.end() && engine && engine->GetQualityValue() == 2 &&
        StartsWith(name, "state_ls_"))
        found = m_StateMaterials.find(std::string("state_") + (name + std::strlen("state_ls_")));
    if (found != m_StateMaterials.end()) {
        m_CurrentStateName = name;
        for (const auto& [address, material] : found->second) {
            Slice* slice = SliceAt(address.m_Face, address.m_Row, address.m_Column);
            if (!slice)
                continue;
            // The outgoing material hides the tasks while it still is the slice's material; the
            // incoming one then takes them over and shows them in its own way.
            if (slice->m_Material)
                slice->m_Material->SetRenderTaskVisibility(slice->m_SecondTask.Get(), slice->m_MainTask.Get(), false);
            slice->m_Material = material;
            // A dynamic texture does not survive a change of state. Whoever uses one has to call
            // AllocDynamicSlice again and connect to the new updater's signal.
            slice->m_DynamicTexture.Reset();
            slice->m_Texture = material->GetTexture();
            slice->m_Updater.Reset();
            material->AssignToRenderTasks(slice->m_SecondTask.Get(), slice->m_MainTask.Get());
            material->SetRenderTaskVisibility(slice->m_SecondTask.Get(), slice->m_MainTask.Get(), true);
        }
        m_SignalStateChanged.Emit(this, name);
    }
    // The renderer is told even when no state was found, since hiding the faces may have changed
    // the picture too.
    if (TextureBoxRenderer* renderer = TextureBoxRenderer::Get())
        renderer->NotifyNewLayerState();
}

void TextureBox::EnumerateStates(std::list<std::string>& names) const
{
    for (const auto& state : m_StateMaterials)
        names.push_back(state.first);
}

bool TextureBox::GetSlicing(uint32_t face, uint32_t& rows, uint32_t& columns) const
{
    if (face >= kFaceTypeCount)
        return false;
    rows = m_Faces[face].m_Rows;
    columns = m_Faces[face].m_Columns;
    return true;
}

// Null can mean an address out of range, a slice without a texture of that kind, or an unknown
// type. The pointer is borrowed from the slice and may go stale at the next change of state.
orvo::Texture* TextureBox::GetTexture(TextureType type, uint32_t face, uint32_t row, uint32_t column) const
{
    const Slice* slice = GetSlice(face, row, column);
    if (!slice)
        return nullptr;
    if (type == TEXTURE_STATIC)
        return slice->m_Texture.Get();
    if (type == TEXTURE_DYNAMIC)
        return slice->m_DynamicTexture.Get();
    return nullptr;
}

void TextureBox::SetTextureToMaterial(TextureType type, uint32_t face, uint32_t row, uint32_t column)
{
    Slice* slice = SliceAt(face, row, column);
    if (!slice || !slice->m_Material || (type != TEXTURE_STATIC && type != TEXTURE_DYNAMIC))
        return;
    // Switches the material between the slice's two textures and leaves both in the slice, so the
    // static one can be put back later.
    slice->m_Material->SetTexture(type == TEXTURE_STATIC ? slice->m_Texture.Get() : slice->m_DynamicTexture.Get());
}

// Gives the slice a second texture with the size of its static one, to be filled through the
// updater's signal. It needs a state that has put a material and a texture on the slice. The
// material is not switched to it; SetTextureToMaterial does that. A second call replaces texture
// and updater, and with them the connections made to the former signal.
void TextureBox::AllocDynamicSlice(uint32_t face, uint32_t row, uint32_t column)
{
    Slice* slice = SliceAt(face, row, column);
    if (!slice || !slice->m_Material || !slice->m_Texture)
        return;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    slice->m_Texture->GetTextureDimensions(width, height, depth, 0);
    // The updater is made first because the texture takes it at creation.
    slice->m_Updater = oxa::RefPtr<TextureBoxSliceUpdater>(new TextureBoxSliceUpdater());
    slice->m_DynamicTexture = oxa::RefPtr<orvo::Texture>(orvo::Texture::Create(
        static_cast<gfx_tools::EnumPixelFormat>(2), width, height, 1, 1, 4, slice->m_Updater.Get(), nullptr, false));
}

void TextureBox::FreeDynamicSlice(uint32_t face, uint32_t row, uint32_t column)
{
    Slice* slice = SliceAt(face, row, column);
    if (!slice || !slice->m_Material)
        return;
    // This lets go of the slice's own references; the material keeps the texture it was last given
    // until SetTextureToMaterial or a new state changes it.
    slice->m_DynamicTexture.Reset();
    slice->m_Updater.Reset();
}

// The signal lives inside the updater, so the pointer has to be fetched again after
// AllocDynamicSlice, FreeDynamicSlice or SetState on the slice. Null means that the slice has no
// dynamic texture or does not exist.
TextureBoxSliceUpdater::UpdateTextureSignal* TextureBox::GetUpdateTextureSignal(uint32_t face, uint32_t row,
                                                                                 uint32_t column)
{
    Slice* slice = SliceAt(face, row, column);
    return slice && slice->m_Updater ? &slice->m_Updater->m_SignalUpdateTexture : nullptr;
}

// Visibility goes through the material, which knows the two tasks it uses. Slices without a
// material are passed over and keep their tasks as they are.
void TextureBox::SetFaceVisibility(uint32_t face, bool visible)
{
    if (face >= kFaceTypeCount)
        return;
    for (std::vector<Slice>& row : m_Faces[face].m_Slices)
        for (Slice& slice : row)
            if (slice.m_Material)
                slice.m_Material->SetRenderTaskVisibility(slice.m_SecondTask.Get(), slice.m_MainTask.Get(), visible);
}

void TextureBox::SetSliceVisibility(uint32_t face, uint32_t row, uint32_t column, bool visible)
{
    Slice* slice = SliceAt(face, row, column);
    if (slice && slice->m_Material)
        slice->m_Material->SetRenderTaskVisibility(slice->m_SecondTask.Get(), slice->m_MainTask.Get(), visible);
}

void TextureBox::ShowLayerExtractionMask(bool show)
{
    // The cast gives null for an empty slice and for other kinds of material, so only layer
    // extraction materials of the current slices are reached.
    for (Face& face : m_Faces)
        for (std::vector<Slice>& row : face.m_Slices)
            for (Slice& slice : row)
                if (auto* material = dynamic_cast<LayerExtractResource*>(slice.m_Material))
                    material->ShowMask(show);
}

// Submits the box's visible slices to the camera of the given node. CubeSliceVisibility must have
// been updated with this camera's frustum beforehand, as this method asks for results and does not
// call Update.
void TextureBox::Render(nevra::Node* cameraNode)
{
    nevra::Node* node = GetNode();
    nevra::Camera* camera = cameraNode ? static_cast<nevra::Camera*>(cameraNode->GetObject()) : nullptr;
    nevra::Object* object = node ? node->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    if (!camera || !instance || !instance->GetIsVisible())
        return;
    CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
    auto submit = [camera](Slice& slice) {
        // The main task decides for the pair: when it is missing or hidden, the second is not
        // drawn either. Otherwise the main task is submitted first.
        if (!slice.m_MainTask || !slice.m_MainTask->IsVisible())
            return false;
        camera->Render(slice.m_MainTask.Get(), 0xFFFFFFFFu);
        if (slice.m_SecondTask && slice.m_SecondTask->IsVisible())
            camera->Render(slice.m_SecondTask.Get(), 0xFFFFFFFFu);
        return true;
    };
    for (uint32_t f = 0; f < kFaceTypeCount; ++f) {
        if (!visibility.IsFaceVisible(f))
            continue;
        Face& face = m_Faces[f];
        // A slice's own task is checked before its cell, so hidden slices cost no frustum test.
        // The cell grids match these slicings one to one, with row and column used as they are.
        if (face.m_Rows == 3 && face.m_Columns == 3) {
            for (uint32_t row = 0; row < 3; ++row)
                for (uint32_t column = 0; column < 3; ++column)
                    if (face.m_Slices[row][column].m_MainTask &&
                        face.m_Slices[row][column].m_MainTask->IsVisible() &&
                        visibility.IsCell3Visible(f, row, column))
                        submit(face.m_Slices[row][column]);
        } else if (face.m_Rows == 6 && face.m_Columns == 6) {
            // The coarse cell is asked first, and a culled one skips its four slices with a single
            // test. Cell row 1, column 2 stands for slice rows 2 to 3 and columns 4 to 5.
            for (uint32_t cellRow = 0; cellRow < 3; ++cellRow)
                for (uint32_t cellColumn = 0; cellColumn < 3; ++cellColumn) {
                    if (!visibility.IsCell3Visible(f, cellRow, cellColumn))
                        continue;
                    for (uint32_t row = 2 * cellRow; row <= 2 * cellRow + 1; ++row)
                        for (uint32_t column = 2 * cellColumn; column <= 2 * cellColumn + 1; ++column)
                            if (face.m_Slices[row][column].m_MainTask &&
                                face.m_Slices[row][column].m_MainTask->IsVisible() &&
                                visibility.IsCell6Visible(f, row, column))
                                submit(face.m_Slices[row][column]);
                }
        } else {
            // No cell table fits another slicing: the face test alone decides.
            for (std::vector<Slice>& row : face.m_Slices)
                for (Slice& slice : row)
                    submit(slice);
        }
    }
}

} // namespace tavik
