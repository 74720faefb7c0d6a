/*
 * Keeps the first storage failure reported and shows it as a fatal dialog, in Russian or English,
 * whose button asks the game to quit. A report that comes before `EngineInitialized` is only
 * recorded, and that call then shows it; a later report tries to show the dialog at once. Both
 * ways lead through `TryShowAlertDialog`, which has `StorageAlert::For` choose the wording from
 * the recorded failure and its paths.
 */
#include "engine/persistence/database_error_handler.h"

#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "platform/objects/frame.h"
#include "platform/text/format.h"

#include <cstdlib>
#include <utility>

namespace OrvelEngine::Database
{
namespace
{

struct Texts
{
    const char* title;
    const char* message;
    // Its {0} takes the name under which the file was set aside, while that of `message` takes the
    // original path. Null except in the two damaged-save texts, so it may be read only for
    // `StorageFailure::Damaged`.
    const char* keptMessage;
    const char* button;
};

constexpr Texts DamagedEnglish = {
    "Damaged save",
    "The saved game on this device is damaged, so no more progress can be saved:\n{0}\n"
    "Restart the game. It will set the damaged file aside and tell you where.",
    "The saved game could not be read, because the file is damaged. It has been set aside, unchanged, as:\n{0}\n"
    "The next start begins a new game.",
    "Quit",
};
constexpr Texts DamagedRussian = {
    "Сохранение повреждено",
    "Сохранённая игра на этом устройстве повреждена, и прогресс больше не сохраняется:\n{0}\n"
    "Перезапустите игру. Она отложит повреждённый файл и скажет, где он.",
    "Сохранённую игру не удалось прочитать: файл повреждён. Он отложен без изменений как:\n{0}\n"
    "При следующем запуске начнётся новая игра.",
    "Выйти",
};
constexpr Texts UnwritableEnglish = {
    "Can't save the game",
    "The game can't write to its folder, so progress can't be saved:\n{0}\n"
    "Allow writing to the folder and its files, then start the game again.",
    nullptr,
    "Quit",
};
constexpr Texts UnwritableRussian = {
    "Не удаётся сохранить игру",
    "Игра не может записывать в свою папку, поэтому прогресс не сохраняется:\n{0}\n"
    "Разрешите запись в папку и её файлы, затем запустите игру снова.",
    nullptr,
    "Выйти",
};

constexpr Texts NotAFileEnglish = {
    "Can't save the game",
    "Where the game keeps its progress there is something that is not a save file:\n{0}\n"
    "Move it away, then start the game again.",
    nullptr,
    "Quit",
};
constexpr Texts NotAFileRussian = {
    "Не удаётся сохранить игру",
    "Там, где игра хранит прогресс, лежит не файл сохранения:\n{0}\n"
    "Уберите его оттуда и запустите игру снова.",
    nullptr,
    "Выйти",
};
constexpr Texts NewerEnglish = {
    "Update the game",
    "This progress was saved by a newer version of the game. It is kept as it is:\n{0}\n"
    "Update the game to continue it.",
    nullptr,
    "Quit",
};
constexpr Texts NewerRussian = {
    "Обновите игру",
    "Этот прогресс сохранён более новой версией игры. Он оставлен как есть:\n{0}\n"
    "Обновите игру, чтобы продолжить его.",
    nullptr,
    "Выйти",
};

bool IsRussian()
{
    // A prefix match, so a code with a region such as "ru-RU" counts too; every other language
    // gets English.
    return AppLangs::LangCode().starts_with("ru");
}

} // namespace

StorageAlert StorageAlert::For(StorageFailure failure, const std::string& path, const std::string& keptAs)
{
    // These texts name no file, so both paths are ignored, and `InsufficientStorageErrorOccurred`
    // can pass an empty one.
    if (failure == StorageFailure::Full)
    {
        return {DatabaseErrorHandler::DialogTitle, DatabaseErrorHandler::DialogMessage,
                DatabaseErrorHandler::DialogOkButton};
    }
    const bool russian = IsRussian();
    // The unwritable texts are the starting choice, so `texts` is never null, whichever case the
    // switch takes.
    const Texts* texts = &(russian ? UnwritableRussian : UnwritableEnglish);
    switch (failure)
    {
    case StorageFailure::Damaged:
        texts = &(russian ? DamagedRussian : DamagedEnglish);
        break;
    case StorageFailure::NotAFile:
        texts = &(russian ? NotAFileRussian : NotAFileEnglish);
        break;
    case StorageFailure::Newer:
        texts = &(russian ? NewerRussian : NewerEnglish);
        break;
    case StorageFailure::Full:
    case StorageFailure::Unwritable:
        break;
    }
    // For a damaged "a.db" set aside as "a.bad", the player reads `keptMessage` with "a.bad"; with
    // `keptAs` empty, `message` with "a.db".
    const bool kept = failure == StorageFailure::Damaged && !keptAs.empty();
    return {texts->title, Format(kept ? texts->keptMessage : texts->message, kept ? keptAs : path), texts->button};
}

// The exchange sets the flag and yields its old value, so a second call shows nothing.
void DatabaseErrorHandler::EngineInitialized()
{
    // A failure that stopped no step of the start-up, as of the settings, is told now.
    if (!std::exchange(engineInitialized, true) && recorded)
    {
        TryShowAlertDialog();
    }
}

void DatabaseErrorHandler::InsufficientStorageErrorOccurred()
{
    StorageFailureOccurred(StorageFailure::Full, {});
}

void DatabaseErrorHandler::StorageFailureOccurred(StorageFailure failure, const std::string& path,
                                                  const std::string& keptAs)
{
    // The first failure wins: if Damaged is followed by Full, the dialog still tells of the
    // damage.
    if (!recorded)
    {
        recorded = Recorded{failure, path, keptAs};
    }
    if (engineInitialized)
    {
        TryShowAlertDialog();
    }
}

bool DatabaseErrorHandler::TryShowAlertDialog()
{
    // Null when nothing is recorded or no plugin is registered. The record stays, so a later
    // report can try again.
    const auto plugin = recorded ? Container::Get<INativePlugin>() : nullptr;
    if (!plugin)
    {
        return false;
    }
    const StorageAlert alert = StorageAlert::For(recorded->failure, recorded->path, recorded->keptAs);
    // The callback captures nothing, so it does not depend on `alert`, which ends with this
    // function.
    plugin->ShowFatalErrorDialog(alert.title, alert.message, alert.button,
                                 [] { Lifecycle::RequestQuit(EXIT_FAILURE); });
    return true;
}

} // namespace OrvelEngine::Database
