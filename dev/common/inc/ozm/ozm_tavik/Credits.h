#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget2D.h>

#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace tavik {

// One line of the credits: a title or a name, its text, the text widget
// that shows it while it is visible, and where it starts.
struct CreditItem {
    bool m_Title = true;
    WideString m_Text;
    std::unique_ptr<TextWidget> m_Widget;
    float m_StartOffset = 0.0f;
};

// The scrolling credits: the lines of a list of text resources move through
// the widget at a steady speed, fading in at its top edge and out at its
// bottom one, each drawn by a text widget only while it is visible. When
// every line has passed the credits start again (looping) or stop, and
// signal the end either way.
class Credits : public Widget2D {
public:
    using EndSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using Lines = oxa::List<CreditItem>;

    // The font, size (also the line advance) and colour of titles or names.
    struct Style {
        oxa::BasicString m_Font;
        float m_Size = 0.0f;
        oxa::Vector3 m_Color{1.0f, 1.0f, 1.0f};
    };

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 57;
    static const uint32_t ms_version = 1;
    // A line coming from a text resource under a resource of this name is a
    // name line; every other line is a title.
    static constexpr const char* kNameParent = "name";

    Credits();
    ~Credits() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Activates the child resources, follows the engine's frame (stopped)
    // and appends the lines of every item found.
    void Activate() override;
    // Destroys the lines' text widgets, then leaves the parent.
    void Deactivate() override;
    // The frame, the item count, both styles, the item spacing, the item
    // names, the children.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3 the frame; 4 the item count, 5 to 7 the title style, 8
    // to 10 the name style, 11 the item spacing; then the item names; the
    // children after them.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;

    // Runs from where the credits stopped; nothing before activation.
    void Start();
    void Stop();
    bool IsRunning() const { return m_FrameSlot.IsEnabled(); }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetFadingLength(float length) { m_FadingLength = length; }
    void SetLooping(bool looping) { m_Looping = looping; }

    float GetSpeed() const { return m_Speed; }
    float GetFadingLength() const { return m_FadingLength; }
    bool IsLooping() const { return m_Looping; }
    float GetScrollOffset() const { return m_ScrollOffset; }
    float GetItemSpacing() const { return m_ItemSpacing; }
    const Style& GetTitleStyle() const { return m_TitleStyle; }
    const Style& GetNameStyle() const { return m_NameStyle; }
    const oxa::List<oxa::BasicString>& GetItemNames() const { return m_ItemNames; }
    const Lines& GetLines() const { return m_Lines; }

    // Emitted with the credits at the end of every pass.
    EndSignal SignalCreditsEnd;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "credits"; }
    static Resource* CreateResource() { return new Credits(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<Credits>;

    void OnDoFrame(uint32_t elapsedMs, uint32_t frame);
    void Reset();
    void BuildLines();
    void CreateOneTextEntry(CreditItem& line);
    void DestroyTextEntry(CreditItem& line);
    float Opacity(float g) const;
    const Style& StyleOf(const CreditItem& line) const { return line.m_Title ? m_TitleStyle : m_NameStyle; }

    oxa::List<oxa::BasicString> m_ItemNames;
    uint32_t m_ItemCount = 0;
    Style m_TitleStyle;
    Style m_NameStyle;
    float m_ItemSpacing = 0.0f;
    float m_Speed = 1.0f / 12.0f;
    float m_FadingLength = 0.15f;
    bool m_Looping = false;
    Lines m_Lines;
    float m_ScrollOffset = 0.0f;
    FrameSlot m_FrameSlot;
};

} // namespace tavik
