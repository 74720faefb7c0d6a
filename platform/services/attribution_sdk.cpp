/*
 * Journals the calls made to it, keeps an install id across runs and reports a fixed organic
 * conversion. InitSdk stores the listener, StartSdk posts the report to the main thread, and the
 * posted action looks up the listener only when it runs. A listener set between StartSdk and that
 * moment is therefore still told.
 */
#include "platform/services/attribution_sdk.h"

#include "platform/core/console.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/routines/workers.h"

namespace Platform
{

namespace
{

std::filesystem::path InstallIdFile()
{
    return SdkJournal::Folder() / "attribution_id.txt";
}

/// The install's id, made once and kept as a real SDK keeps it across runs.
std::string LoadOrMakeInstallId()
{
    // An empty file counts as no id, so a new one is made and written over it.
    if (const Result<std::string> stored = Files::ReadText(InstallIdFile()); stored && !stored->empty())
    {
        return *stored;
    }
    std::string id = "local-" + Random::NewGuid();
    // Without the folder the new id serves this run only; the next run finds no file and makes
    // another.
    if (const Result<> folder = Files::CreateFolder(SdkJournal::Folder()); !folder)
    {
        Console::Warning(folder.Error());
        return id;
    }
    Files::WarnIfFails(Files::WriteAtomicallyAside(InstallIdFile(), id));
    return id;
}

std::shared_ptr<IAttributionSdk>& SdkSlot()
{
    static std::shared_ptr<IAttributionSdk> sdk;
    return sdk;
}

} // namespace

DesktopAttributionSdk::DesktopAttributionSdk() : installId(LoadOrMakeInstallId()) {}

void DesktopAttributionSdk::SetIsDebug(bool debug)
{
    journal.Write(std::string("SetIsDebug ") + (debug ? "true" : "false"));
}

void DesktopAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                                    Ref<IConversionDataListener> conversionListener)
{
    // The key is a secret of the real service; the record only tells whether one was given.
    journal.Write(std::string("InitSdk key ") + (devKey.empty() ? "none" : "given") + " app " + QuoteForJournal(appId) +
                  (conversionListener ? " with a listener" : " without a listener"));
    listener = conversionListener;
}

void DesktopAttributionSdk::StartSdk()
{
    journal.Write("StartSdk (local, sent nowhere); install id " + installId);
    // Posted rather than called, so the listener never hears the answer inside StartSdk. Each
    // start posts its own report, and one that finds no listener is not journaled.
    Workers::PostToMainThread(Callback<void()>(this, [this] {
        if (IConversionDataListener* target = listener)
        {
            journal.Write(std::string("onConversionDataSuccess ") + OrganicConversion);
            target->OnConversionDataSuccess(OrganicConversion);
        }
    }));
}

void DesktopAttributionSdk::StopSdk(bool stop)
{
    journal.Write(std::string("StopSdk ") + (stop ? "true" : "false"));
    // A report that is posted but has not yet run finds no listener and does nothing.
    listener = nullptr;
}

void DesktopAttributionSdk::SendEvent(const std::string& name, const AttributionEventValues& values)
{
    line.assign("SendEvent ").append(name);
    // Values are written in the order given, and a key that occurs twice appears twice in the
    // line.
    for (const auto& [key, value] : values)
    {
        line.append(" ").append(key).append("=");
        AppendQuotedForJournal(line, value);
    }
    journal.Write(line);
}

std::shared_ptr<IAttributionSdk> SharedAttributionSdk()
{
    std::shared_ptr<IAttributionSdk>& sdk = SdkSlot();
    // The first request makes the desktop SDK, which reads or creates the install id; a test's own
    // SDK must be set before that to avoid touching the file.
    if (!sdk)
    {
        sdk = std::make_shared<DesktopAttributionSdk>();
    }
    return sdk;
}

void SetSharedAttributionSdk(std::shared_ptr<IAttributionSdk> sdk)
{
    SdkSlot() = std::move(sdk);
}

} // namespace Platform
