/*
 * Makes scene nodes around a render task and packs nodes into an export bigfile.
 * WriteExportBigFile sends its nodes one by one through ArchivedSceneNode, which saves a node into
 * a staging folder and reads the file back as bytes for the bigfile's writer. The node's name ties
 * these steps together: it names the archive's resource, the staged file and the bigfile entry, so
 * the nodes of one export need distinct names.
 */
#include "SceneNode.h"

#include "OutputFiles.h"

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/RenderTask.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <bigfile/BigFileWriter.h>

#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>

#include <stdexcept>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The scene-node archive version the geometry loader reads.
constexpr uint32_t kHierarchyVersion = 13;

} // namespace

oxa::RefPtr<nevra::Node> SingleTaskNode(const std::string& name, orvo::RenderTask* task)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetName(name.c_str());
    node->SetInstanceName(name.c_str());
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task);
    instance->AddLOD(lod.Get());
    node->SetObject(instance.Get());
    return node;
}

std::string ArchivedSceneNode(nevra::Node& node, const fs::path& staging)
{
    fs::create_directories(staging);
    const oxa::BasicString root = oxa::FileManager::Instance().NativeToVirtual((staging.string() + "/").c_str());
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(node.GetClassName());
    if (!descriptor)
        throw std::runtime_error("the scene loader has no descriptor of scene nodes");
    {
        // The inner block destroys the archive before ReadFile opens its output, so whatever it
        // finishes on destruction is done by then.
        oxa::FileArchive archive(kHierarchyVersion, root.c_str(), nullptr);
        // The game reads the records alone, not their listings.
        archive.EnableScriptOutput(false);
        archive.SetResourceName(orvo_loader::ToObject(&node), node.GetName().c_str());
        archive.BeginSave();
        archive.Save(*descriptor, orvo_loader::ToObject(&node));
        archive.EndSave();
    }
    return ReadFile(staging / (node.GetName() + ".bin"));
}

void WriteExportBigFile(const std::string& exportName, const std::vector<oxa::RefPtr<nevra::Node>>& nodes,
                        const fs::path& bigfile)
{
    // The staging folder sits beside the bigfile: out/a.big stages in out/a.big.nodes. The nodes
    // share it, and it is removed once their bytes are read back.
    const fs::path staging = bigfile.string() + ".nodes";
    oxa::BigFileWriter writer;
    for (const oxa::RefPtr<nevra::Node>& node : nodes)
        writer.Add("notshared/" + exportName + "/hierarchy/" + node->GetName() + ".bin",
                   ArchivedSceneNode(*node, staging));
    fs::remove_all(staging);
    fs::create_directories(bigfile.parent_path());
    writer.Write(oxa::FileManager::Instance().NativeToVirtual(bigfile.c_str()).c_str(), oxa::BigFileWriter::OneFile);
    // Success is judged by the file being there after the write.
    if (!fs::exists(bigfile))
        throw std::runtime_error("the export bigfile \"" + bigfile.filename().string() + "\" was not written");
}

} // namespace demo
