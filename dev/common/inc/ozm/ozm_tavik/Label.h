#pragma once

#include <ozm_tavik/Widget2D.h>

#include <base/RefPtr.h>

namespace orvo_tools {
class Font;
class Page;
} // namespace orvo_tools

namespace tavik {

// One line of narrow text at the widget's screen position in a fixed
// default font, for captions and debugging. It draws neither a background
// nor its children.
class Label : public Widget2D {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 51;
    static const uint32_t ms_version = 1;
    // The default font and where it is read from.
    static constexpr const char* kDefaultFontName = "Courier New 22";
    static constexpr const char* kDefaultFontFolder = "/gamedata/common/font/";

    Label();
    ~Label() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The frame, the children from node 4 on, then the default font.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    // A label read from a record loads its default font when first drawn.
    void Render(nevra::NodeVisitorRender* visitor) override;
    void PostRefresh() override { Generate(); }

    void SetText(const char* text);
    const char* GetText() const { return m_Text.c_str(); }
    // Lays the text out again at the screen position.
    void Generate();
    void LoadDefaultFont();

    orvo_tools::Font* GetFont() const { return m_Font.Get(); }
    orvo_tools::Page* GetPage() const { return m_Page.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "label"; }
    static Resource* CreateResource() { return new Label(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    oxa::RefPtr<orvo_tools::Font> m_Font;
    oxa::RefPtr<orvo_tools::Page> m_Page;
    oxa::BasicString m_Text;
    // Loading the default font was tried: a missing font is not read again
    // every frame.
    bool m_FontTried = false;
};

} // namespace tavik
