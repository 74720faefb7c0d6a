/*
 * Registers the analytics, crash logging and counter types with the platform's type system in a
 * single call, which a caller has to make, since nothing here runs by static initialisation.
 */
#include "engine/diagnostics/types.h"

#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/diagnostics/analytics/main_thread_dispatcher.h"
#include "engine/diagnostics/counters.h"
#include "engine/diagnostics/crash_logger.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterDiagnosticsTypes()
{
    RegisterType<Analytics::AnalyticsEvent>();
    RegisterType<Analytics::IAnalyticsManager>();
    RegisterType<Analytics::ICrashLogger>();
    RegisterType<Analytics::LogLevel>();
    RegisterType<Analytics::MainThreadDispatcher>();
    RegisterType<FPSCounter>();
    RegisterType<MemoryCounter>();
}

} // namespace OrvelEngine
