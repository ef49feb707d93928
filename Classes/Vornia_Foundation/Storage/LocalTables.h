// Opens the local tables at start-up: every table and its indexes created when missing, on one connection
// in one transaction. The chat-message table belongs to the chat store, which the start-up opens just
// before these.
#pragma once

namespace vorn {

// In start-up order: message centre, response cache, favourites, lottery, cart, long-push messages.
void openLocalTables();

}  // namespace vorn
