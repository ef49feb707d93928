// Copies between our element values and the XMPP library's stanzas. Only the stream's own thread calls
// these, because the library's objects belong to that thread.
#pragma once

#include <strophe.h>

#include <memory>

#include "Platform/Chat/XmppElement.h"

namespace vorn::platform {

struct StanzaRelease {
    void operator()(xmpp_stanza_t* stanza) const { xmpp_stanza_release(stanza); }
};
using StanzaPtr = std::unique_ptr<xmpp_stanza_t, StanzaRelease>;

XmppElement elementFromStanza(xmpp_stanza_t* stanza);
StanzaPtr stanzaFromElement(xmpp_ctx_t* context, const XmppElement& element);

}  // namespace vorn::platform
