#include "engine/app/start_up_alerts.h"

#include "engine/core/app_langs.h"
#include "platform/text/format.h"

namespace OrvelEngine::StartUpAlerts
{
namespace
{

/// The player's language as the system gives it: the game's own list of languages is in the content, which may be
/// what failed, and the texts are built in.
bool IsRussian()
{
    return AppLangs::SystemLanguage() == Language::Russian;
}

} // namespace

Alert DamagedContent(const std::string& path)
{
    if (IsRussian())
    {
        return {"Файлы игры повреждены",
                Format("Не удаётся прочитать содержимое игры:\n{0}\nПереустановите игру.", path), "Выйти"};
    }
    return {"Damaged game files", Format("The game's content can't be read:\n{0}\nReinstall the game.", path), "Quit"};
}

Alert BrokenScript(const std::string& error)
{
    if (IsRussian())
    {
        return {"Ошибка в содержимом игры", Format("Скрипт содержимого игры не загружается:\n{0}", error), "Выйти"};
    }
    return {"Error in the game's content", Format("A script of the game's content does not load:\n{0}", error), "Quit"};
}

} // namespace OrvelEngine::StartUpAlerts
