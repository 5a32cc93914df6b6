// Widget files and widget records from arbitrary bytes, over the recording
// back end. The first byte modulo 8 picks the input: 0 a widget file (the
// rest, written to the scratch folder and named by a "widget" entry), 1 to
// 7 the binary record (with its byte-order header) of a widget resource, a
// 2-D widget, a canvas, a button, a pop-up, a text widget or a label.
// Whatever is read is then put through a few frames of the window manager:
// positions, the hit list at several cursor positions, clicks, drawing,
// flashes and putting aside; text widgets also take the input's last bytes
// as typed keys.

#include "FuzzSetup.h"

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Label.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WidgetResource.h>
#include <ozm_tavik/WindowManager.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using tavik_fuzz::Setup;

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
    static const uint32_t kClasses[] = {tavik::WidgetResource::ResourceID(), tavik::Widget2D::ResourceID(),
                                        tavik::Canvas::ResourceID(), tavik::Button::ResourceID(),
                                        tavik::Popup::ResourceID(), tavik::TextWidget::ResourceID(),
                                        tavik::Label::ResourceID()};
    const uint32_t pick = data[0] % 8;
    std::unique_ptr<tavik::Resource> resource(pick == 0 ? ReadFile(setup, data + 1, size - 1)
                                                        : ReadRecord(kClasses[pick - 1], data + 1, size - 1));
    if (resource) {
        Attach(resource.get());
        const size_t keys = size - 1 < 48 ? size - 1 : 48;
        Exercise(*resource, data + size - keys, keys);
    }
    resource.reset();
    tavik::WindowManager::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
    return 0;
}
