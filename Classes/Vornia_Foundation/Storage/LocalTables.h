// Opens the local tables at start-up, each accessor creating its table when missing. The chat-message
// table belongs to the chat store, which the start-up opens just before these.
#pragma once

namespace vorn {

// In start-up order: message centre, response cache, favourites, lottery, cart, long-push messages.
void openLocalTables();

}  // namespace vorn
