/*
 * Gives popup buttons their click, hover and cursor behaviour, and runs the dialog that reports
 * I/O errors. Signals from the widget service create and destroy one PopupButtonHandler per
 * button, and each handler calls back into AiPopupContextualHandler for its sounds. PopupError
 * checks its widgets, fixes the control mode, loads a background and pops the dialog;
 * OnErrorPopupClosed undoes this and tells the listeners. The two share m_errorShown,
 * m_modeBeforeError and m_background, which must change together.
 */
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/TextureResource.h>

#include <base/Exception.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <cstdio>

namespace ai {

namespace {
// The world whose menus give each button kind a sound of its own.
constexpr uint32_t kMenuWorld = 6;
constexpr uint32_t kButtonKindCancel = 1;
} // namespace

void PopupButtonHandler::Attach(ResPtr& button)
{
    // The press is connected by one route only: through the user controls, which also take the
    // button and a cursor state, or straight to the signal when there are no controls. Connecting
    // both would run OnPress twice.
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(WidgetButtonGetSignalPress(button), this,
                                                             &PopupButtonHandler::OnPress, button,
                                                             AiUserControls::CURSOR_STATE_BUTTON);
    else
        Connect(WidgetButtonGetSignalPress(button), this, &PopupButtonHandler::OnPress, 5);
    Connect(WidgetGetSignalEnter(button), this, &PopupButtonHandler::OnEnter);
}

void PopupButtonHandler::OnPress(tavik::Resource*, bool& handled, bool&)
{
    // Set before the kind is looked at, so even a press that plays no sound is reported as
    // handled.
    handled = true;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetCurrent(world, zone, node);
    // Outside the menu world the kind is ignored: kind 0 plays the select sound in world 3 but
    // nothing in world 6, where only kinds 1, 2 and 3 have a sound.
    if (world != kMenuWorld)
        m_popups.PlaySelectSound();
    else if (m_kind == kButtonKindCancel)
        m_popups.PlayCancelSound();
    else if (m_kind == 2 || m_kind == 3)
        m_popups.PlaySelectSound();
}

void PopupButtonHandler::OnEnter(tavik::Resource*) { m_popups.PlayMouseOverSound(); }

Ai* AiPopupContextualHandler::Create() { return CreateLogic<AiPopupContextualHandler>(); }

AiPopupContextualHandler::AiPopupContextualHandler()
{
    for (ResPtr& message : m_errorMessages)
        message = "NULL";
    for (ResPtr& message : m_pictureErrorMessages)
        message = "NULL";
}

// The button handlers and the background go with their members.
AiPopupContextualHandler::~AiPopupContextualHandler() = default;

void AiPopupContextualHandler::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_errorDialog", m_errorDialog, ResPtr("global.error_ui.io_error"));
    init.ReadMember("m_errorDialogTestWidget", m_errorDialogTextWidget,
                    ResPtr("global.error_ui.io_error.fullscreen.background.main_text"));
    InitStructReadArray(init, "m_errorMessages", m_errorMessages, "NULL");
    init.ReadMember("m_errorBackgroundCanvas", m_errorBackgroundCanvas,
                    ResPtr("global.error_ui.io_error.fullscreen.background"));
    // A file path, not a resource name: LoadBackground opens the file itself, which is why this is
    // a string and not a ResPtr.
    init.ReadMember("m_errorBackgroundTextureName", m_errorBackgroundTextureName,
                    oxa::BasicString("/gamedata/shared/textures/popup/popup_window.bin"));
    init.ReadMember("m_mouseOverSound", m_mouseOverSound, ResPtr("shared.sound.SFX_GL_Menu_Selection_MouseOver"));
    init.ReadMember("m_mouseSelectReset", m_mouseSelectReset, ResPtr("shared.sound.SFX_GL_Menu_Reset"));
    init.ReadMember("m_mouseSelectCancel", m_mouseSelectCancel, ResPtr("shared.sound.SFX_GL_Menu_Cancel"));
    init.ReadMember("m_mouseSelectDelete", m_mouseSelectDelete, ResPtr("shared.sound.SFX_GL_Menu_Delete"));
    init.ReadMember("m_mouseSelect", m_mouseSelect, ResPtr("shared.sound.SFX_GL_Menu_Delete"));
    // Last, after every member older files hold: a file without the
    // picture's texts reads as before and shows the save game's.
    InitStructReadArray(init, "m_pictureErrorMessages", m_pictureErrorMessages, "NULL");
}

void AiPopupContextualHandler::OnActivate()
{
    // These two signals are not tied to one popup, so buttons of other dialogs get handlers too.
    // The pressed signal below is taken from m_errorDialog alone.
    Connect(WidgetPopupGetSignalButtonActivated(), this, &AiPopupContextualHandler::OnButtonActivated);
    Connect(WidgetPopupGetSignalButtonDeactivated(), this, &AiPopupContextualHandler::OnButtonDeactivated);
    // Data without the dialog still gets the buttons' behaviour.
    if (m_errorDialog.Exist())
        Connect(WidgetPopupGetSignalButtonPressed(m_errorDialog), this,
                &AiPopupContextualHandler::OnErrorPopupClosed);
}

void AiPopupContextualHandler::PlaySound(ResPtr& sound)
{
    if (sound.Exist())
        SoundPlay(sound);
}

// The map keeps ownership. The pointer is null for an unknown button and must not be held past the
// button's deactivation, which destroys the handler.
const PopupButtonHandler* AiPopupContextualHandler::FindButton(tavik::Resource* button) const
{
    const auto found = m_buttons.find(button);
    return found == m_buttons.end() ? nullptr : found->second.get();
}

void AiPopupContextualHandler::OnButtonActivated(tavik::Resource* button, uint32_t kind)
{
    // A button activated twice keeps its first handler.
    if (m_buttons.count(button))
        return;
    // Attach registers the handler's address with the signals, so the object lives on the heap:
    // moving the unique_ptr into the map leaves that address unchanged.
    auto handler = std::make_unique<PopupButtonHandler>(*this, kind);
    ResPtr handle(button);
    handler->Attach(handle);
    m_buttons.emplace(button, std::move(handler));
}

// Erasing destroys the handler, and a button that is not in the map is ignored. If the button is
// activated again, it gets a new handler.
void AiPopupContextualHandler::OnButtonDeactivated(tavik::Resource* button) { m_buttons.erase(button); }

// Returns null for each failure handled here, and the caller then shows the dialog with no
// texture, so a bad picture does not hold back the error message.
std::unique_ptr<tavik::TextureResource> AiPopupContextualHandler::LoadBackground()
{
    try {
        oxa::InputFileStream stream(m_errorBackgroundTextureName.c_str());
        // Declared after the stream it reads from, so it is destroyed first.
        const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        if (!reader)
            return nullptr;
        uint32_t classId = 0;
        // The class id stands ahead of the record, so it has to be consumed before Begin.
        reader->Serialize(classId);
        // Only a texture's record is read as one.
        if (classId != tavik::TextureResource::ResourceID())
            return nullptr;
        std::unique_ptr<tavik::TextureResource> texture(tavik::TextureResource::CreateResource("dummy", nullptr));
        if (!texture)
            return nullptr;
        reader->Begin();
        texture->Serialize(*reader);
        reader->End();
        return texture;
    } catch (const oxa::Exception&) {
        // Missing, unreadable or cut short: the dialog shows without it.
    } catch (const UnknownFormat&) {
        // No serialiser stream at all.
    }
    return nullptr;
}

void AiPopupContextualHandler::PopupError(IOError error, ErrorSubject subject)
{
    // Raised before anything changes: a dialog that cannot show must not
    // leave the player in its mode.
    for (ResPtr* widget : {&m_errorDialog, &m_errorDialogTextWidget, &m_errorBackgroundCanvas})
        if (!widget->Exist()) {
            char reason[512];
            std::snprintf(reason, sizeof reason, "AiPopupContextualHandler::PopupError: no widget %s",
                          widget->GetName());
            throw oxa::Exception(reason);
        }
    // A second error before the first is closed keeps the mode to return to.
    if (!m_errorShown && AiUserControls::HasInstance()) {
        // If the first error comes in free look, that mode is stored and the screen is fixed.
        // Without the m_errorShown test, a second error would store the fixed mode, and closing
        // the dialog would leave the player in it.
        AiUserControls& controls = AiUserControls::GetInstance();
        m_modeBeforeError = controls.GetMode();
        controls.SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    }
    m_errorShown = true;
    // The canvas was given a raw pointer into m_background. It is cleared first, because the next
    // assignment destroys the old texture.
    WidgetCanvasSetTexture(m_errorBackgroundCanvas, static_cast<orvo::Texture*>(nullptr));
    m_background = LoadBackground();
    WidgetCanvasSetTexture(m_errorBackgroundCanvas, m_background ? m_background->Get() : nullptr);
    // Codes past the table show its last message, "any other error".
    const uint32_t index = std::min<uint32_t>(error, kIOErrorCount - 1);
    // The index is at most kIOErrorCount - 1 and serves both tables. A picture error without a
    // text of its own keeps the general message of the same index.
    ResPtr* message = &m_errorMessages[index];
    if (subject == ErrorSubject::Picture && m_pictureErrorMessages[index].Exist())
        message = &m_pictureErrorMessages[index];
    // Without a message the widget keeps its earlier text, and the dialog still opens.
    if (message->Exist())
        WidgetTextSetText(m_errorDialogTextWidget, *message);
    WidgetPopupPop(m_errorDialog);
}

// Any button closes the error in the same way, as neither argument is looked at.
void AiPopupContextualHandler::OnErrorPopupClosed(tavik::Resource*, uint32_t)
{
    // The same order as in PopupError: the canvas lets go of the texture before its owner destroys
    // it.
    WidgetCanvasSetTexture(m_errorBackgroundCanvas, static_cast<orvo::Texture*>(nullptr));
    m_background.reset();
    // The flag guards against a close with no error raised through PopupError, which would
    // otherwise apply a mode that was not saved for it.
    if (m_errorShown && AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(m_modeBeforeError);
    m_errorShown = false;
    // Emitted last, so a listener that raises another error at once finds m_errorShown cleared and
    // the restored mode in place to be saved again.
    m_signalErrorPopupOk.Emit();
}

} // namespace ai
