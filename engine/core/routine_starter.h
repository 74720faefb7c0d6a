#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/objects/waits.h"
#include "platform/routines/routine.h"

#include <memory>
#include <utility>

namespace OrvelEngine
{

/// The host of routines that belong to no component. It sits in the first scene; its routines end with it, and a
/// soft restart stops them all. Routines started while there is no host run until they are stopped.
class RoutineStarter final : public Component
{
public:
    /// A started routine that has a result. Await `Routine`, then read `ReturnVal`.
    template <class T>
    class CustomRoutine
    {
    public:
        explicit CustomRoutine(Platform::Routine<T> routine)
            : Routine(RoutineStarter::StartRoutine(InternalRoutine(std::move(routine), returnVal)))
        {
        }

        /// T's default until the routine has returned, and for good when it was stopped.
        const T& ReturnVal() const { return *returnVal; }
        operator RoutineHandle() const { return Routine; }

    private:
        static Platform::Routine<> InternalRoutine(Platform::Routine<T> routine, std::shared_ptr<T> result)
        {
            *result = co_await routine;
        }

        std::shared_ptr<T> returnVal = std::make_shared<T>();

    public:
        RoutineHandle Routine;
    };

    static RoutineHandle StartRoutine(Routine<> routine);

    template <class T>
    static CustomRoutine<T> StartRoutine(Routine<T> routine)
    {
        return CustomRoutine<T>(std::move(routine));
    }

    static void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    static void StopAllRoutines();

    static void Describe(Type<RoutineStarter>& type);

protected:
    void OnAttach() override;
};

} // namespace OrvelEngine
