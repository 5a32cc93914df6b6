/*
 * Appends text to a named file, opening it anew for each Add so that no handle is kept between
 * calls. The object owns its copy of the path and frees it on destruction.
 */
#include <ozm_tavik/FileLog.h>

#include <ozm_base/CStringUtil.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>

#include <cstring>
#include <exception>
#include <memory>

namespace tavik {

FileLogBase::FileLogBase(const char* path) : m_FileName(ozm_base::CStringUtil::Clone(path ? path : "")) {}

FileLogBase::~FileLogBase()
{
    ozm_base::CStringUtil::Free(m_FileName);
    m_FileName = nullptr;
}

void FileLogBase::Add(const char* text)
{
    if (!m_FileName || !text)
        return;
    try {
        oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
        if (!files)
            return;
        std::unique_ptr<oxa::File> file(files->OpenFile(m_FileName, oxa::File::WriteAccess | oxa::File::Append));
        // Writes the characters alone, without terminator or line end; callers supply their own
        // line breaks.
        if (file)
            file->Write(text, static_cast<uint32_t>(std::strlen(text)));
    } catch (const oxa::Exception&) {
        // A log that cannot be written is dropped: it never stops the game.
    } catch (const std::exception&) {
    }
}

} // namespace tavik
