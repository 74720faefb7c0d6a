#pragma once

#include "engine/core/vocabulary.h"

namespace Game
{

/// Schedules the reminders that energy is full again and the invitation to come back. It listens to the notification
/// provider's register event, which is raised when the game is paused or quits.
void NotificationEvent();

} // namespace Game
