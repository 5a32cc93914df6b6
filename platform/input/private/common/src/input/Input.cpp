/*
 * Keeps the single input root and drives its frame. CreateInstance takes the root from the
 * platform side and initialises it, which builds the data with a "Default" setting and catalog;
 * Read then updates the devices and the current catalog. The current setting and catalog are
 * obtained from the data object, so both pointers are nulled whenever it is deleted.
 */
#include <input/Input.h>

#include <input/InputCatalog.h>
#include <input/InputData.h>
#include <input/InputFactory.h>
#include <input/InputPlatform.h>
#include <input/InputSetting.h>

#include <base/ErrorManager.h>

namespace input {

CInput* CInput::Instance = nullptr;

CInput::CInput()
    : m_errorCategory(0), m_data(nullptr), m_paused(false), m_factory(nullptr), m_setting(nullptr), m_catalog(nullptr)
{
}

CInput::~CInput()
{
    delete m_data;
    m_data = nullptr;
    m_setting = nullptr;
    m_catalog = nullptr;
}

void CInput::CreateInstance(void* window)
{
    if (Instance)
        return;
    Instance = CreatePlatformInput(window);
    if (Instance)
        Instance->Initialize();
}

void CInput::DeleteInstance()
{
    if (!Instance)
        return;
    Instance->Close();
    delete Instance;
    Instance = nullptr;
}

void CInput::Resume()
{
    m_paused = false;
}

void CInput::Pause()
{
    m_paused = true;
}

void CInput::Read(uint32_t time)
{
    if (m_paused)
        return;
    // Devices come first, so that the evaluators work on this frame's samples and not the previous
    // frame's.
    if (m_factory)
        m_factory->Update();
    if (m_catalog)
        m_catalog->Update(time);
}

bool CInput::Initialize()
{
    // A second initialisation discards everything the first one built.
    Close();
    m_data = new CInputData;
    if (!m_data)
        return false;
    m_setting = m_data->CreateSetting("Default");
    m_catalog = m_data->CreateCatalog("Default");
    m_errorCategory = oxa::ErrorManager::GetSingletonInstance()->RegisterCategory(0, "Input");
    return m_setting && m_catalog;
}

void CInput::Close()
{
    // Deleting null does nothing, so Close may be repeated or run before anything was built.
    delete m_data;
    m_data = nullptr;
    m_catalog = nullptr;
    m_setting = nullptr;
}

void CInput::PrintOut() const
{
    if (m_factory)
        m_factory->PrintOut();
    if (m_data)
        m_data->PrintOut();
}

void CInput::SetCurrentSetting(const char* name)
{
    m_setting = m_data ? m_data->GetSetting(name) : nullptr;
}

void CInput::SetCurrentCatalog(const char* name)
{
    // Without a current catalog, Read still updates the devices but evaluates nothing.
    m_catalog = m_data ? m_data->GetCatalog(name) : nullptr;
}

void CInput::ToLowercase(oxa::BasicString& text)
{
    // Only the ASCII capitals: bytes from 0x80 are parts of characters the
    // C library's tolower would misread as negative values.
    for (char& byte : text) {
        // 'Q' is 81 and becomes 81 - 65 + 97 = 113, which is 'q'.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 'A' && code <= 'Z')
            byte = static_cast<char>(code - 'A' + 'a');
    }
}

} // namespace input
