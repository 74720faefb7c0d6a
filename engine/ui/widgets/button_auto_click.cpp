/*
 * Arms a countdown when an active button is pressed and invokes the button's OnClick from OnUpdate
 * each time it runs out, until release, pointer exit, disabling or an inactive button disarms it.
 */
#include "engine/ui/widgets/button_auto_click.h"

#include "platform/objects/frame.h"
#include "platform/types/type.h"

#include <cmath>

namespace OrvelEngine::UI
{

void ButtonAutoClick::Describe(Type<ButtonAutoClick>& type)
{
    type.Base<Component>()
        .Field("activateTime", &ButtonAutoClick::activateTime)
        .Field("autoClickPeriod", &ButtonAutoClick::autoClickPeriod);
}

void ButtonAutoClick::OnPointerDown(PointerEvent& /*event*/)
{
    flagPressed = ButtonIsActive();
    timer = activateTime;
}

void ButtonAutoClick::OnCreate()
{
    button = GetComponent<Button>();
}

void ButtonAutoClick::OnUpdate()
{
    flagPressed = flagPressed && ButtonIsActive();
    if (!flagPressed)
    {
        return;
    }
    timer -= Time::DeltaTime();
    if (timer <= 0)
    {
        // The overshoot is carried into the next period: with 0.1, a timer at -0.03 restarts at
        // 0.07. After a long frame at -0.25, fmod leaves -0.05 and so 0.05, and the missed clicks
        // are dropped.
        timer = autoClickPeriod > 0 ? autoClickPeriod + std::fmod(timer, autoClickPeriod) : 0;
        button->OnClick.Invoke();
    }
}

} // namespace OrvelEngine::UI
