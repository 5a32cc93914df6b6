#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <base/FileException.h>

namespace ai {

Ai* AiSaveGame::Create() { return CreateLogic<AiSaveGame>(); }

AiSaveGame::AiSaveGame() = default;
AiSaveGame::~AiSaveGame() = default;

void AiSaveGame::OnActivate() {}
void AiSaveGame::OnLoadInitStruct(InitStruct&) {}

// Least bodies until the file format is built.
IOError AiSaveGame::Save(const char*, const tavik::WideString&) { return IO_ERROR_OTHER; }
IOError AiSaveGame::Load(const char*) { return IO_ERROR_OTHER; }
IOError AiSaveGame::LoadNewGame() { return Load(m_newGameName.c_str()); }
IOError AiSaveGame::EnumSaveGames(SaveGameList& list)
{
    list.clear();
    return IO_ERROR_NONE;
}
uint32_t AiSaveGame::CountSaveGames() { return 0; }
IOError AiSaveGame::DeleteSavedGame(const char*) { return IO_ERROR_OTHER; }
IOError AiSaveGame::GetPreview(oxa::RefPtr<orvo::Texture>&, const char*) { return IO_ERROR_OTHER; }
void AiSaveGame::UpdateSavePoint() { ++m_savePointCount; }
void AiSaveGame::FullPath(oxa::BasicString& path, const char* fileName) { path = oxa::BasicString("/save/") + fileName; }
IOError AiSaveGame::DoCheckSum(const char*) { return IO_ERROR_OTHER; }
IOError AiSaveGame::AllocBufferFile(const char*, oxa::Vector<uint8_t>&) { return IO_ERROR_OTHER; }
IOError AiSaveGame::ErrorFromException(const oxa::FileException& error)
{
    switch (error.GetDiskError()) {
    case oxa::DiskDrive::ErrorFileExists:
        return IO_ERROR_FILE_EXISTS;
    case oxa::DiskDrive::ErrorFileNotFound:
    case oxa::DiskDrive::ErrorPathNotFound:
    case oxa::DiskDrive::ErrorVirtualPathNotFound:
        return IO_ERROR_NOT_FOUND;
    case oxa::DiskDrive::ErrorTooManyOpenFiles:
        return IO_ERROR_TOO_MANY_OPEN_FILES;
    case oxa::DiskDrive::ErrorAccessDenied:
        return IO_ERROR_ACCESS_DENIED;
    case oxa::DiskDrive::ErrorDiskFull:
        return IO_ERROR_DISK_FULL;
    case oxa::DiskDrive::ErrorDevice:
        return IO_ERROR_DEVICE;
    default:
        return error.GetDiskError() == 8 ? IO_ERROR_FILE_CODE_8 : IO_ERROR_OTHER;
    }
}
std::string AiSaveGame::BuildSaveFile(const tavik::WideString&, bool) { return {}; }
void AiSaveGame::OnBeforeContextLoad(uint32_t, uint32_t, uint32_t) {}
void AiSaveGame::OnContextPause(uint32_t, uint32_t, uint32_t) {}
void AiSaveGame::OnContextResumeEnd(uint32_t, uint32_t, uint32_t) {}
void AiSaveGame::SaveStateToMemoryStream() {}
void AiSaveGame::LoadStateFromMemoryStream() {}
void AiSaveGame::RestoreLoadedGame() {}
void RegisterCommandsSaveGame()
{
    CommandManager::AddCommand(MakeCommand("SaveGameUpdateSavePoint", +[] { AiSaveGame::GetInstance().UpdateSavePoint(); }));
}

} // namespace ai
