#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/color.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

#include <optional>

namespace Platform
{
class Text;
}

namespace OrvelEngine
{

/// A diagnostic line of text at the bottom of the screen. While hidden it has no nodes and does no work.
class OverlayCounter : public Component
{
public:
    /// Both outlast disabling and enabling, and overrule `autoShow`.
    void Show();
    void Hide();
    bool IsActive() const { return !measuring.IsDone(); }

    /// Seconds between readings.
    void SetFrequency(float value) { frequency = value; }
    void SetColor(Color value);

    static void Describe(Type<OverlayCounter>& type);

protected:
    explicit OverlayCounter(Color color) : color(color) {}

    /// Where the label begins, in world units of the graphic profile.
    virtual int LeftEdge() const = 0;
    /// Keeps the label's text up to date, for ever.
    virtual Routine<> Measure() = 0;

    void OnEnable() override;
    void OnDisable() override;

    float frequency = 1;
    Ref<Text> label;

private:
    void Start();
    void Stop();

    Color color;
    bool autoShow = false;
    std::optional<bool> manualShow;
    Routine<> measuring;
};

class FPSCounter final : public OverlayCounter
{
public:
    FPSCounter() : OverlayCounter(Color::White()) {}

    /// The one created last.
    static FPSCounter* Instance();
    static void Describe(Type<FPSCounter>& type);

private:
    void OnCreate() override;
    int LeftEdge() const override;
    Routine<> Measure() override;
};

class MemoryCounter final : public OverlayCounter
{
public:
    MemoryCounter() : OverlayCounter(Color{0, 1, 0, 1}) {}

    /// The one created last.
    static MemoryCounter* Instance();
    static void Describe(Type<MemoryCounter>& type);

private:
    void OnCreate() override;
    int LeftEdge() const override;
    Routine<> Measure() override;
};

} // namespace OrvelEngine
