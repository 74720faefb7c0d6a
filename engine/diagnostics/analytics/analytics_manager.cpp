/*
 * Delivers events to the registered providers and then logs them. AnalyticsManagerAbstract holds
 * the providers and does the delivery, while AnalyticsManager chooses the thread: Send delivers at
 * once on the thread that made the manager, and from any other it queues a copy for the shared
 * dispatcher. The list of providers has no lock, so registration has to be over before other
 * threads use it.
 */
#include "engine/diagnostics/analytics/analytics_manager.h"

#include "engine/core/collections/string_builder_pool.h"
#include "engine/core/text/text_utils.h"
#include "engine/diagnostics/analytics/main_thread_dispatcher.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::Analytics
{
namespace
{

const std::type_info& ClassOf(const IAnalyticsProvider& provider)
{
    // On a reference to a polymorphic type, typeid gives the class of the actual object and not
    // IAnalyticsProvider.
    return typeid(provider);
}

/// A purchase's receipt proves the purchase to whoever holds it, so the log, which leaves the device with the logs and
/// reports, shows none of it.
bool IsProof(const BaseAnalyticsEvent& event, std::string_view key)
{
    return dynamic_cast<const PurchaseAnalyticsEvent*>(&event) != nullptr &&
           (Strings::EqualsIgnoreCase(key, "ReceiptDict") || Strings::EqualsIgnoreCase(key, "ReceiptBase64"));
}

std::string GetLogEventParameters(const BaseAnalyticsEvent& event)
{
    std::string builder = StringBuilderPool::Get();
    builder.append(event.ToString()).push_back('\n');
    for (const auto& [key, value] : event.Attributes())
    {
        // The key stays in the log and only the value of a proof is replaced.
        builder += Format("{0} = {1}\n", key, IsProof(event, key) ? std::string_view("***") : std::string_view(value));
    }
    for (const auto& [key, value] : event.Metrics())
    {
        builder += Format("{0} = {1}\n", key, value);
    }
    return TextUtils::ToStringSkipLastNewline(StringBuilderPool::GetStringAndReturn(std::move(builder)));
}

/// One dispatcher serves every manager of the process.
MainThreadDispatcher& SharedDispatcher()
{
    static Ref<MainThreadDispatcher> dispatcher;
    // Tested on every call and not just in the static's initialiser, so an empty handle leads to a
    // new dispatcher.
    if (!dispatcher)
    {
        dispatcher = &Node::Create("AnalyticsManager_UIDispatcher").AddComponent<MainThreadDispatcher>();
    }
    return *dispatcher;
}

} // namespace

void IAnalyticsManager::Describe(Type<IAnalyticsManager>& type)
{
    type.Method("Send",
                [](IAnalyticsManager& manager, const BaseAnalyticsEvent* event) {
                    // A caller through the type system passes a pointer, which may be null, while
                    // Send takes a reference; null has to be caught before it is dereferenced.
                    if (!event)
                    {
                        EngineLog.Error("AnalyticsManager: Event is null");
                        return;
                    }
                    manager.Send(*event);
                })
        .Method("SetLogLevel", &IAnalyticsManager::SetLogLevel);
}

void AnalyticsManagerAbstract::Register(std::shared_ptr<IAnalyticsProvider> provider)
{
    // The provider is dereferenced straight away, so it must not be null. The comparison is by
    // class: a second object of a known class is refused even if it is set up differently.
    const std::type_info& providerClass = ClassOf(*provider);
    if (std::ranges::any_of(providers, [&](const auto& known) { return ClassOf(*known) == providerClass; }))
    {
        Logger.ErrorFormat("Provider instance {0} is already registered!", SimpleClassName(providerClass));
        return;
    }
    providers.push_back(std::move(provider));
}

void AnalyticsManagerAbstract::Dispose()
{
    // Marks the manager disposed before it touches a provider, so a repeated or nested call
    // returns at once.
    if (std::exchange(disposed, true))
    {
        return;
    }
    for (const auto& provider : providers)
    {
        if (auto* disposable = dynamic_cast<IDisposable*>(provider.get()))
        {
            disposable->Dispose();
        }
    }
}

void AnalyticsManagerAbstract::SendToProviders(const BaseAnalyticsEvent& event) const
{
    for (auto provider = providers.rbegin(); provider != providers.rend(); ++provider)
    {
        // The try sits inside the loop, so after a provider's exception is logged the next
        // provider still gets the event.
        try
        {
            (*provider)->Send(event);
        }
        catch (const std::exception& failure)
        {
            Logger.ErrorFormat("{0} provider exception {1}", SimpleClassName(ClassOf(**provider)), failure.what());
        }
    }
    LogEvent(event);
}

void AnalyticsManagerAbstract::LogEvent(const BaseAnalyticsEvent& event) const
{
    // Reads the atomic once, so a SetLogLevel on another thread cannot change the level between
    // the test and the choice below.
    if (const LogLevel level = logLevel; level != LogLevel::None)
    {
        Logger.Info(level == LogLevel::EventName ? event.ToString() : GetLogEventParameters(event));
    }
}

// Keeps the shared queue and not the dispatcher, so Send on another thread never has to touch the
// component.
AnalyticsManager::AnalyticsManager() : AnalyticsManagerAbstract("AnalyticsManager"), queue(SharedDispatcher().Queue())
{
}

void AnalyticsManager::Send(const BaseAnalyticsEvent& event)
{
    if (std::this_thread::get_id() == mainThreadId)
    {
        SendToProviders(event);
        return;
    }
    // The caller's event may be gone when the action runs, hence the clone. The handle is tested
    // only then, and if the manager no longer exists the event is dropped.
    queue->Enqueue([manager = self, copy = event.Clone()] {
        if (manager)
        {
            manager->SendToProviders(*copy);
        }
    });
}

} // namespace OrvelEngine::Analytics
