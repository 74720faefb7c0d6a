/*
 * Supplies a component whose lifecycle and fields can be watched from outside. Register makes the
 * types known and empties the trace, and belongs before the first template that names Probe.
 * Describe lists what templates and scripts reach by name. The lifecycle overrides report through
 * Note, and two flags make a probe hide itself or throw.
 */
#pragma once

#include "platform/math/color.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

namespace Testing
{

enum class Mood
{
    Calm,
    // The gap after Calm leaves values without a name, which the enum tests use.
    Cross = 5,
};

struct ProbeSlot
{
    int size = 0;
    Platform::Ref<Platform::Node> holder;

    static void Describe(Platform::Type<ProbeSlot>& type)
    {
        type.Field("size", &ProbeSlot::size).Field("holder", &ProbeSlot::holder);
    }
};

/// A component that records its lifecycle, with a field of every kind.
class Probe : public Platform::Component
{
public:
    // Shared by all probes, so that it shows the order of steps across nodes.
    static inline std::string trace;

    Platform::Ref<Probe> partner;
    std::vector<ProbeSlot> slots;
    std::shared_ptr<Platform::Template> row;
    Platform::Color color;
    Mood mood = Mood::Calm;
    bool hidesItself = false;
    bool throwsInUpdate = false;
    int order = 0;
    Platform::Signal<int> OnPoked;

    int ExecutionOrder() const override { return order; }

    // `action` is taken by value, because the body goes on after the caller has returned and a
    // reference could dangle by then.
    Platform::Routine<> CallAfter(double seconds, Platform::Callback<void()> action)
    {
        co_await Platform::Seconds(seconds);
        action();
    }

    static void Register()
    {
        Platform::RegisterType<Probe>();
        Platform::RegisterType<ProbeSlot>();
        Platform::RegisterType<Mood>();
        trace.clear();
    }

    static void Describe(Platform::Type<Probe>& type)
    {
        // Each overload of Kind returns something different, so the result tells which one was
        // picked: a word for an integer or a float, the number of further arguments for a string.
        type.Base<Component>()
            .Field("partner", &Probe::partner)
            .Field("slots", &Probe::slots)
            .Field("row", &Probe::row)
            .Field("color", &Probe::color)
            .Field("mood", &Probe::mood)
            .Field("hidesItself", &Probe::hidesItself)
            .Field("throwsInUpdate", &Probe::throwsInUpdate)
            .Field("order", &Probe::order)
            .Property("OnPoked", &Probe::OnPoked)
            .Method("Poke", [](Probe& self, int times) { self.OnPoked.Invoke(times); }, {1})
            .Method("Kind", [](Probe&, int) { return "integer"; })
            .Method("Kind", [](Probe&, double) { return "float"; })
            .Method("Kind", [](Probe&, std::string_view, const Platform::VarArgs& rest) { return rest.size(); })
            .Method("CallAfter",
                    [](Probe& self, double seconds, Platform::Callback<void()> action) {
                        StartRoutine(&self, self.CallAfter(seconds, action));
                    })
            .Indexer([](Probe& self, int index) { return self.slots.at(static_cast<std::size_t>(index)).size; })
            .StaticMethod("Invert", [](const std::map<std::string, int>& map) {
                std::map<int, std::string> inverted;
                for (const auto& [key, value] : map)
                {
                    // Keys that share a value overwrite each other, and the last in key order
                    // stays: {a: 1, b: 1} becomes {1: b}.
                    inverted[value] = key;
                }
                return inverted;
            });
    }

private:
    void Note(const char* step) { trace += Name() + ":" + step + " "; }

    void OnCreate() override
    {
        // Noted before the node is switched off, so the trace shows the creation even when nothing
        // follows it.
        Note("create");
        if (hidesItself)
        {
            GetNode().SetActive(false);
        }
    }

    void OnUpdate() override
    {
        if (throwsInUpdate)
        {
            // Thrown before Note, so a failing update leaves no entry in the trace.
            throw std::runtime_error("broken update");
        }
        Note("update");
    }

    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

} // namespace Testing
