/*
 * Registers the tutorial's steps, animations, views and helper with the platform's type system in
 * a single call. TutorialHelper is among them for its static methods alone, which its Describe
 * offers by name.
 */
#include "game/screens/tutorial/types.h"

#include "game/screens/tutorial/tutorial.h"
#include "game/screens/tutorial/tutorial_hand.h"
#include "game/screens/tutorial/tutorial_helper.h"
#include "game/screens/tutorial/tutorial_popup.h"
#include "game/screens/tutorial/tutorial_views.h"
#include "platform/types/type.h"

namespace Game::TutorialSystem
{

void RegisterTutorialTypes()
{
    RegisterType<ITutorial>();
    RegisterType<Tutorial>();
    RegisterType<TutorialEntityButton>();
    RegisterType<TutorialEntityMergeGame>();
    RegisterType<TutorialHelper>();
    RegisterType<Animations::TutorialHand>();
    RegisterType<Animations::TutorialPopup>();
    RegisterType<Animations::Ui::TutorialHandView>();
    RegisterType<Animations::Ui::TutorialPopupView>();
}

} // namespace Game::TutorialSystem
