/*
 * Creates resources by looking up a factory, either by class number for binary records or by type
 * name for text entries. One shared instance holds both tables and fills them with the framework's
 * classes when it is first used; later Register calls can add or replace rows. Text creation runs
 * through factory, name and Load, and the loading context set by LoaderManager is what Load
 * receives. Binary creation is a single factory call on the open serializer. Failures give null,
 * usually with a warning, and a created resource belongs to the caller.
 */
#include <ozm_tavik/AnimatedPanel.h>
#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/FontResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/HotspotResource.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/OffsetProviderFactory.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/PanelButton.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/PanelWidget.h>
#include <ozm_tavik/Label.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>
#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/QualityDatabaseResource.h>
#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ShadowMaterialResource.h>
#include <ozm_tavik/SkyReflectionResource.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/TextResource.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/SoundLoader.h>
#include <ozm_tavik/ToolTips.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/ZipWidget.h>
#include <ozm_tavik/ZBoxMaterialResource.h>
#include <ozm_tavik/ZPlanesResource.h>

#include "core/Warning.h"

#include <base/Loader.h>
#include <base/ParsedEntry.h>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <memory>

namespace tavik {

ResourceLoader* ResourceLoader::ms_loader = nullptr;
// The context handed to Load for text entries. LoaderManager sets it for the length of a context
// load and resets it to null afterwards, so a resource created outside one may be given null.
Context* ResourceLoader::ms_loadingContext = nullptr;

ResourceLoader& ResourceLoader::Instance()
{
    // Built on the first call, which also runs the registration below, so no start-up step is
    // needed before creating a resource.
    static ResourceLoader loader;
    ms_loader = &loader;
    return loader;
}

ResourceLoader::ResourceLoader()
{
    // Runs while the static in Instance() is still being initialised, so registration must work on
    // this object and never call Instance(), which would re-enter that initialisation.
    RegisterFrameworkClasses();
}

void ResourceLoader::RegisterFrameworkClasses()
{
    // The type of the first argument picks the table: a number registers a reader of binary
    // records, a string a maker for text entries. A class that exists in both forms needs both
    // lines; with one missing, that form is reported as not registered.
    Register(ContainerResource::ResourceID(), &ContainerResource::SerializeResource);
    Register(ContainerResource::ResourceName(), &ContainerResource::FromEntry);
    Register(TextResource::ResourceID(), &TextResource::SerializeResource);
    Register(TextResource::ResourceName(), &TextResource::FromEntry);
    Register(VariableResource::ResourceID(), &VariableResource::SerializeResource);
    Register(VariableResource::ResourceName(), &VariableResource::FromEntry);
    Register(VolmModel::ResourceID(), &VolmModel::SerializeResource);
    Register(VolmModel::ResourceName(), &VolmModel::FromEntry);
    Register(VolmActor::ResourceID(), &VolmActor::SerializeResource);
    Register(VolmActor::ResourceName(), &VolmActor::FromEntry);
    Register(VolmMultiActor::ResourceID(), &VolmMultiActor::SerializeResource);
    Register(VolmMultiActor::ResourceName(), &VolmMultiActor::FromEntry);
    // Only the text form is registered here, so a binary record of this class would find no
    // factory.
    Register(QualityDatabaseResource::ResourceName(), &QualityDatabaseResource::FromEntry);
    Register(WaterResource::ResourceID(), &WaterResource::SerializeResource);
    Register(WaterResource::ResourceName(), &WaterResource::FromEntry);
    // Only the binary form is registered here, so a text entry cannot create this class.
    Register(StateData::ResourceID(), &StateData::SerializeResource);
    Register(InteractiveOffsetProvider::ResourceID(), &InteractiveOffsetProvider::SerializeResource);
    // This name and the one of the texture-aligned provider below lead to the same factory. It
    // receives the whole entry, whose first parameter is the type name.
    Register(InteractiveOffsetProvider::ResourceName(), &OffsetProviderFactory::CreateResource);
    Register(TextureAlignedOffsetProvider::ResourceID(), &TextureAlignedOffsetProvider::SerializeResource);
    Register(TextureAlignedOffsetProvider::ResourceName(), &OffsetProviderFactory::CreateResource);
    Register(LightResource::ResourceID(), &LightResource::SerializeResource);
    Register(LightResource::ResourceName(), &LightResource::FromEntry);
    Register(LightsetResource::ResourceID(), &LightsetResource::SerializeResource);
    Register(LightsetResource::ResourceName(), &LightsetResource::FromEntry);
    Register(GeometryResource::ResourceID(), &GeometryResource::SerializeResource);
    Register(GeometryResource::ResourceName(), &GeometryResource::FromEntry);
    // Particle systems come only from binary records: there is no text form.
    Register(ParticleSystemBase::ResourceID(), &ParticleSystemBase::SerializeResource);
    Register(HotspotResource::ResourceID(), &HotspotResource::SerializeResource);
    Register(HotspotResource::ResourceName(), &HotspotResource::FromEntry);
    // A file of hotspots takes another path than a single hotspot record: LoadingRequestBinary
    // calls this function with a container to fill instead of asking the table. Without this line
    // such files are skipped with a warning.
    LoadingRequestBinary::RegisterHotspotSerializer(&HotspotResource::SerializeHotspots);
    Register(TextureResource::ResourceID(), &TextureResource::SerializeResource);
    Register(TextureResource::ResourceName(), &TextureResource::FromEntry);
    Register(FontResource::ResourceID(), &FontResource::SerializeResource);
    Register(FontResource::ResourceName(), &FontResource::FromEntry);
    Register(MultiGeometry::ResourceID(), &MultiGeometry::SerializeResource);
    Register(MultiGeometry::ResourceName(), &MultiGeometry::FromEntry);
    Register(BlenderResource::ResourceID(), &BlenderResource::SerializeResource);
    Register(BlenderResource::ResourceName(), &BlenderResource::FromEntry);
    Register(LayerExtractResource::ResourceID(), &LayerExtractResource::SerializeResource);
    Register(LayerExtractResource::ResourceName(), &LayerExtractResource::FromEntry);
    // Text form only, as with the quality database above.
    Register(ZBoxMaterialResource::ResourceName(), &ZBoxMaterialResource::FromEntry);
    Register(LightmapModAddResource::ResourceID(), &LightmapModAddResource::SerializeResource);
    Register(LightmapModAddResource::ResourceName(), &LightmapModAddResource::FromEntry);
    // Binary form only: no type name is registered for it here.
    Register(ShadowMaterialResource::ResourceID(), &ShadowMaterialResource::SerializeResource);
    Register(TextureBox::ResourceID(), &TextureBox::SerializeResource);
    Register(TextureBox::ResourceName(), &TextureBox::FromEntry);
    Register(GraphicOverlay::ResourceID(), &GraphicOverlay::SerializeResource);
    Register(GraphicOverlay::ResourceName(), &GraphicOverlay::FromEntry);
    Register(PanelResource::ResourceID(), &PanelResource::SerializeResource);
    Register(PanelResource::ResourceName(), &PanelResource::FromEntry);
    Register(AnimPanelResource::ResourceID(), &AnimPanelResource::SerializeResource);
    Register(AnimPanelResource::ResourceName(), &AnimPanelResource::FromEntry);
    Register(FlareResource::ResourceID(), &FlareResource::SerializeResource);
    Register(FlareResource::ResourceName(), &FlareResource::FromEntry);
    Register(RailResource::ResourceID(), &RailResource::SerializeResource);
    Register(RailResource::ResourceName(), &RailResource::FromEntry);
    Register(SkyReflectionResource::ResourceID(), &SkyReflectionResource::SerializeResource);
    Register(SkyReflectionResource::ResourceName(), &SkyReflectionResource::FromEntry);
    Register(ZPlanesResource::ResourceID(), &ZPlanesResource::SerializeResource);
    Register(ZPlanesResource::ResourceName(), &ZPlanesResource::FromEntry);
    Register(CursorResource::ResourceID(), &CursorResource::SerializeResource);
    Register(CursorResource::ResourceName(), &CursorResource::FromEntry);
    Register(Interpolator::ResourceID(), &Interpolator::SerializeResource);
    Register(Interpolator::ResourceName(), &Interpolator::FromEntry);
    Register(Video::ResourceID(), &Video::SerializeResource);
    Register(Video::ResourceName(), &Video::FromEntry);
    Register(SoundLoader::ResourceID(), &SoundLoader::SerializeResource);
    Register(SoundLoader::ResourceName(), &SoundLoader::FromEntry);
    Register(WidgetResource::ResourceID(), &WidgetResource::SerializeResource);
    Register(WidgetResource::ResourceName(), &WidgetResource::FromEntry);
    Register(Widget2D::ResourceID(), &Widget2D::SerializeResource);
    Register(Widget2D::ResourceName(), &Widget2D::FromEntry);
    Register(Button::ResourceID(), &Button::SerializeResource);
    Register(Button::ResourceName(), &Button::FromEntry);
    Register(Canvas::ResourceID(), &Canvas::SerializeResource);
    Register(Canvas::ResourceName(), &Canvas::FromEntry);
    Register(Popup::ResourceID(), &Popup::SerializeResource);
    Register(Popup::ResourceName(), &Popup::FromEntry);
    Register(TextWidget::ResourceID(), &TextWidget::SerializeResource);
    Register(TextWidget::ResourceName(), &TextWidget::FromEntry);
    Register(Label::ResourceID(), &Label::SerializeResource);
    Register(Label::ResourceName(), &Label::FromEntry);
    Register(ListBox::ResourceID(), &ListBox::SerializeResource);
    Register(ListBox::ResourceName(), &ListBox::FromEntry);
    Register(ListBoxItem::ResourceID(), &ListBoxItem::SerializeResource);
    Register(ListBoxItem::ResourceName(), &ListBoxItem::FromEntry);
    Register(ComboBox::ResourceID(), &ComboBox::SerializeResource);
    Register(ComboBox::ResourceName(), &ComboBox::FromEntry);
    Register(ZipWidget::ResourceID(), &ZipWidget::SerializeResource);
    Register(ZipWidget::ResourceName(), &ZipWidget::FromEntry);
    Register(Credits::ResourceID(), &Credits::SerializeResource);
    Register(Credits::ResourceName(), &Credits::FromEntry);
    Register(Slider::ResourceID(), &Slider::SerializeResource);
    Register(Slider::ResourceName(), &Slider::FromEntry);
    Register(PanelWidget::ResourceID(), &PanelWidget::SerializeResource);
    Register(PanelWidget::ResourceName(), &PanelWidget::FromEntry);
    Register(PanelButton::ResourceID(), &PanelButton::SerializeResource);
    Register(PanelButton::ResourceName(), &PanelButton::FromEntry);
    Register(ToolTips::ResourceID(), &ToolTips::SerializeResource);
    Register(ToolTips::ResourceName(), &ToolTips::FromEntry);
}

void ResourceLoader::Register(uint32_t classId, BinaryFactory factory)
{
    // The last registration wins, so registering a class number again replaces its factory.
    m_BinaryFactories[classId] = factory;
}

void ResourceLoader::Register(const char* typeName, TextFactory factory)
{
    // A null name is stored as the empty string, the same key FindTextFactory uses for null. As
    // with class numbers, a later factory replaces an earlier one.
    m_TextFactories[oxa::BasicString(typeName ? typeName : "")] = factory;
    // A type that now has a factory is no longer absent. A null factory leaves the mark alone,
    // since lookups still find nothing for that type.
    if (factory) {
        const auto same = [typeName](const oxa::BasicString& type) {
            return std::strcmp(type.c_str(), typeName ? typeName : "") == 0;
        };
        // Removes every match, because RegisterAbsent does not check for duplicates and the same
        // name may be listed more than once.
        m_AbsentTypes.erase(std::remove_if(m_AbsentTypes.begin(), m_AbsentTypes.end(), same), m_AbsentTypes.end());
    }
}

void ResourceLoader::RegisterAbsent(const char* typeName)
{
    // Marks a type name as known to have no factory. It changes only the reporting: CreateResource
    // still returns null for it, but without the warning about an unregistered type.
    m_AbsentTypes.emplace_back(typeName ? typeName : "");
}

bool ResourceLoader::IsAbsent(const char* typeName) const
{
    // Compares the full name, case included, and treats null as the empty string, like the methods
    // that fill the list.
    return std::any_of(m_AbsentTypes.begin(), m_AbsentTypes.end(), [typeName](const oxa::BasicString& type) {
        return std::strcmp(type.c_str(), typeName ? typeName : "") == 0;
    });
}

ResourceLoader::BinaryFactory ResourceLoader::FindBinaryFactory(uint32_t classId) const
{
    // Uses find instead of the index operator, which would add an empty row for each unknown
    // number and cannot be used in a const method.
    const auto found = m_BinaryFactories.find(classId);
    return found == m_BinaryFactories.end() ? nullptr : found->second;
}

ResourceLoader::TextFactory ResourceLoader::FindTextFactory(const char* typeName) const
{
    const auto found = m_TextFactories.find(typeName ? typeName : "");
    // Null means either that the name was never registered or that it was registered with a null
    // factory; callers treat both alike.
    return found == m_TextFactories.end() ? nullptr : found->second;
}

Resource* ResourceLoader::CreateResource(oxa::ParsedEntry* entry)
{
    if (!entry) {
        TAVIK_WARNING("ResourceLoader: no description entry to create a resource from.");
        return nullptr;
    }
    // In an entry such as resource(ai, "door", "guard") parameter 0 is the type, ai, and parameter
    // 1 the name, door. The other parameters are left to the factory and to Load.
    const char* typeName = entry->GetParameter(0);
    const char* name = entry->GetParameter(1);
    // An entry without a type skips the lookup, so it cannot match a factory stored under the
    // empty name.
    const TextFactory factory = typeName ? FindTextFactory(typeName) : nullptr;
    if (!factory) {
        if (!IsAbsent(typeName))
            TAVIK_WARNING("ResourceLoader: no resource type \"%s\" is registered (resource \"%s\").",
                          typeName ? typeName : "", name ? name : "");
        return nullptr;
    }
    // Owned here until the end, so that the early return after a failed Load, or an exception from
    // it, frees the half-made resource.
    std::unique_ptr<Resource> resource(factory(entry));
    if (!resource) {
        TAVIK_WARNING("ResourceLoader: the type \"%s\" made no resource \"%s\".", typeName, name ? name : "");
        return nullptr;
    }
    // Set before Load, so the resource already has its name while it reads its description. A
    // missing name becomes the empty string.
    resource->SetName(name ? name : "");
    if (!resource->Load(entry, ms_loadingContext)) {
        TAVIK_WARNING("ResourceLoader: the resource \"%s\" of type \"%s\" could not read its description.",
                      name ? name : "", typeName);
        return nullptr;
    }
    // Ownership passes to the caller; for the loading requests that is AddToContext, which stores
    // or deletes the resource.
    return resource.release();
}

Resource* ResourceLoader::CreateResource(uint32_t classId, oxa::Serializer& serializer)
{
    // The caller has already read the class number from the serializer, which must stand at the
    // first byte after it.
    const BinaryFactory factory = FindBinaryFactory(classId);
    if (!factory) {
        TAVIK_WARNING("ResourceLoader: no resource class %" PRIu32 " is registered.", classId);
        return nullptr;
    }
    // No name is set and Load is not called, unlike for text entries: the factory has to read
    // everything from the record. A null result gets no warning here; LoadingRequestBinary::Load
    // reports it with the file's path.
    return factory(serializer);
}

Resource* ResourceLoader::Create(uint32_t, oxa::ParsedEntry* entry)
{
    // The number in the first argument is ignored; the type named in the entry alone decides what
    // is created.
    return Instance().CreateResource(entry);
}

oxa::ParsedFile* ResourceLoader::GetFile(const char* path)
{
    // The file comes from the base loader's cache, so the pointer should not be kept past
    // ReleaseCachedFiles.
    return oxa::Loader::GetFile(path);
}

void ResourceLoader::ReleaseCachedFiles()
{
    // LoaderManager calls this at the end of each context load. Calling it during a load could
    // free parsed files that are still being walked.
    oxa::Loader::ReleaseCachedFiles();
}

} // namespace tavik
