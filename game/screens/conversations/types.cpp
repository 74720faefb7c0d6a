/*
 * Registers the conversation data, its controller, the window and the views with the type system
 * in one call, while the fields that ConversationPanel and WinConversation expose by name are
 * listed in their own Describe.
 */
#include "game/screens/conversations/types.h"

#include "game/screens/conversations/character_view.h"
#include "game/screens/conversations/conversation.h"
#include "game/screens/conversations/conversation_controller.h"
#include "game/screens/conversations/conversation_panel.h"
#include "game/screens/conversations/win_conversation.h"
#include "game/ui/items/merge_item_view.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterConversationTypes()
{
    RegisterType<Conversation>();
    RegisterType<Conversation::Phrase>();
    RegisterType<MergeGames::MergeGame::IConversationController>();
    RegisterType<MergeGames::MergeGame::ConversationController>();
    RegisterType<Windows::WinConversation>();
    RegisterType<Windows::Common::CharacterView>();
    RegisterType<Windows::Common::ConversationPanel>();
    RegisterType<Windows::Common::MergeItemView>();
}

} // namespace Game
