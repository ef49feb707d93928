// Copies between our element values and the XMPP library's stanzas. Only the stream's own thread calls
// these, because the library's objects belong to that thread.
#pragma once

#include <strophe.h>

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Chat/XmppElement.h"

namespace vorn::platform {

struct StanzaRelease {
    void operator()(xmpp_stanza_t* stanza) const { xmpp_stanza_release(stanza); }
};
using StanzaPtr = std::unique_ptr<xmpp_stanza_t, StanzaRelease>;

// Received stanzas are nested at most as deep as any other data from outside (NestingLimit.h), and an
// element of theirs has at most this many attributes: an XMPP element needs a handful.
inline constexpr std::size_t kMaxStanzaAttributes = 64;

// Why a received stanza is refused before it is converted (walked without recursion); empty when it
// is accepted.
std::string refusalOf(xmpp_stanza_t* stanza);

XmppElement elementFromStanza(xmpp_stanza_t* stanza);
StanzaPtr stanzaFromElement(xmpp_ctx_t* context, const XmppElement& element);

}  // namespace vorn::platform
