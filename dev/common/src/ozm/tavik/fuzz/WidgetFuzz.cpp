// Widget files and widget records from arbitrary bytes, over the recording
// back end. The first byte, modulo one more than the number of record
// classes, picks the input: 0 a widget file (the rest, written to the
// scratch folder and named by a "widget" entry), n the binary record (with
// its byte-order header) of the n-th class of kRecordClasses. Whatever is
// read is then put through a few frames of the window manager and of the
// engine: positions, the hit list at several cursor positions, clicks,
// drawing, flashes, fades, scrolling and putting aside; text widgets also
// take the input's last bytes as typed keys.

#include "FuzzSetup.h"

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Label.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>
#include <ozm_tavik/PanelButton.h>
#include <ozm_tavik/PanelWidget.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/ToolTips.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WidgetResource.h>
#include <ozm_tavik/WindowManager.h>
#include <ozm_tavik/ZipWidget.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

namespace {

using tavik_fuzz::Setup;

// The widget classes whose binary records are read, one line each. The
// order fixes what the first byte of a seed means: new classes go at the
// end.
const uint32_t kRecordClasses[] = {
    tavik::WidgetResource::ResourceID(),
    tavik::Widget2D::ResourceID(),
    tavik::Canvas::ResourceID(),
    tavik::Button::ResourceID(),
    tavik::Popup::ResourceID(),
    tavik::TextWidget::ResourceID(),
    tavik::Label::ResourceID(),
    tavik::Credits::ResourceID(),
    tavik::Slider::ResourceID(),
    tavik::PanelWidget::ResourceID(),
    tavik::PanelButton::ResourceID(),
    tavik::ToolTips::ResourceID(),
    tavik::ListBox::ResourceID(),
    tavik::ListBoxItem::ResourceID(),
    tavik::ComboBox::ResourceID(),
    tavik::ZipWidget::ResourceID(),
};
constexpr uint32_t kReaders = static_cast<uint32_t>(std::size(kRecordClasses)) + 1;

tavik::Resource* ReadFile(const Setup& setup, const uint8_t* data, size_t size)
{
    setup.WriteFile("menu.dsc", data, size);
    tavik::ResourceLoader::ReleaseCachedFiles();
    const std::string text = "w(widget, menu, \"" + setup.Virtual() + "menu.dsc\")\n";
    std::unique_ptr<oxa::ParsedFile> entries(oxa::Parser::ParseText(text.data(), text.size(), "fuzz.dsc"));
    oxa::ParsedNode* node = entries ? entries->GetChild(0) : nullptr;
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return nullptr;
    return tavik::ResourceLoader::Create(static_cast<oxa::ParsedEntry*>(node));
}

// A widget that is read from a record is no top-level widget yet.
void Attach(tavik::Resource* resource)
{
    if (resource->IsInstanceOf(tavik::Widget::GetStaticType()))
        tavik::WindowManager::GetSingletonInstance()->AddTopLevelWidget(static_cast<tavik::Widget*>(resource));
}

// Each byte a key: its high bit the special-key flag, the rest its code.
void Type(tavik::TextWidget& text, const uint8_t* keys, size_t count)
{
    text.ActivateTextEntry(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        tavik::LocKeyEvent event;
        event.m_Code = static_cast<uint16_t>(keys[i] & 0x7Fu);
        event.m_Special = (keys[i] & 0x80u) != 0;
        tavik::InputManager::GetLocKeySignal().Emit(event);
        if (i % 8 == 7)
            text.Render(nullptr);
    }
    text.DeleteLastChar();
    text.Render(nullptr);
    text.ActivateTextEntry(oxa::Vector2(0.5f, 0.5f));
    text.Render(nullptr);
    text.DeactivateTextEntry();
}

// The per-frame signal that runs fades, scrolls and flashes.
void EngineFrames(uint32_t step)
{
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    for (uint32_t frame = 1; frame <= 4; ++frame)
        engine->SignalDoFrame.Emit(step * frame, frame);
}

// The classes that name partners of the loaded contexts find none here:
// they must stay inert, whatever they are asked.
void ExerciseTimed(tavik::Resource& resource)
{
    if (auto* credits = dynamic_cast<tavik::Credits*>(&resource)) {
        credits->Activate();
        credits->Start();
        EngineFrames(700);
        credits->SetLooping(true);
        credits->SetFadingLength(0.6f);
        EngineFrames(3000);
        credits->Stop();
        credits->Deactivate();
    }
    if (auto* slider = dynamic_cast<tavik::Slider*>(&resource)) {
        slider->Activate();
        slider->SetSliderPosition(0.5f);
    }
    if (auto* panel = dynamic_cast<tavik::PanelWidget*>(&resource)) {
        panel->Activate();
        panel->Visible(true);
        panel->Enable(false);
        bool handled = false;
        bool stop = false;
        panel->CursorEnter();
        panel->CursorClick(handled, stop);
        panel->CursorLeave();
    }
    if (auto* button = dynamic_cast<tavik::PanelButton*>(&resource))
        button->SetState(tavik::IButton::Selected);
    if (auto* tip = dynamic_cast<tavik::ToolTips*>(&resource)) {
        tip->Activate();
        tip->Show();
        EngineFrames(30);
        tip->Hide();
        EngineFrames(30);
        tip->Visible(true);
    }
}

void Exercise(tavik::Resource& resource, const uint8_t* keys, size_t count)
{
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    tavik::CCursorManager* cursor = tavik::CCursorManager::GetSingletonInstance();
    for (const oxa::Vector2& position : {oxa::Vector2(0.5f, 0.5f), oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f),
                                         oxa::Vector2(0.25f, 0.75f)}) {
        cursor->SetPosition(position);
        windows->RefreshPositions();
        windows->DoFrame();
        windows->ProcessMouseClick();
        windows->Render(nullptr);
    }
    for (const tavik::Widget* widget : windows->GetTopLevelWidgets()) {
        if (auto* button = dynamic_cast<tavik::Button*>(const_cast<tavik::Widget*>(widget))) {
            button->Flash(0.1f, 0.2f, tavik::IButton::Over, tavik::IButton::Selected);
            button->Enable(false);
        }
    }
    // A pop-up names widgets of the loaded contexts only: none here, so it
    // must refuse to take the interface.
    if (auto* popup = dynamic_cast<tavik::Popup*>(&resource)) {
        popup->Activate();
        popup->Pop();
    }
    if (auto* text = dynamic_cast<tavik::TextWidget*>(&resource))
        Type(*text, keys, count);
    if (auto* label = dynamic_cast<tavik::Label*>(&resource))
        label->SetText("label");
    ExerciseTimed(resource);
    windows->DisableAndBackup();
    windows->DoFrame();
    windows->EnableBackup();
    resource.Activate();
    resource.Deactivate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kOrvoShader | kOrvoLoader | kNevraLoader, "widget");
    if (!Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = RecordingDevice();
    const uint32_t pick = data[0] % kReaders;
    std::unique_ptr<tavik::Resource> resource(pick == 0 ? ReadFile(setup, data + 1, size - 1)
                                                        : ReadRecord(kRecordClasses[pick - 1], data + 1, size - 1));
    if (resource) {
        Attach(resource.get());
        const size_t keys = size - 1 < 48 ? size - 1 : 48;
        Exercise(*resource, data + size - keys, keys);
    }
    resource.reset();
    tavik::WindowManager::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    return 0;
}
