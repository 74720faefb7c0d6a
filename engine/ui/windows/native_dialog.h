#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <string>

namespace OrvelEngine::Windows
{

enum class NativeDialogResult
{
    Yes,
    No,
    Rated,
    Remind,
    Declined,
    Closed,
};

/// The system's own alert, for when the windows canvas does not exist.
class NativeDialog
{
public:
    static void Describe(Type<NativeDialog>& type);

    static void Message(const std::string& title, const std::string& message, const std::string& btnText,
                        Callback<void()> onComplete = {});
    /// Reports `Yes`, `No`, or `Closed` when the alert was dismissed without either.
    static void Create(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no, Callback<void(NativeDialogResult)> onActionComplete);
};

} // namespace OrvelEngine::Windows
