/*
 * Checks received stanzas and copies them to and from plain element values. A received stanza goes
 * through refusalOf first, because elementFromStanza calls itself for each level and relies on the
 * depth being limited. stanzaFromElement goes the other way for what is sent.
 */
#include "Platform/Chat/StanzaConversion.h"

#include <utility>
#include <vector>

#include "Platform/Foundation/NestingLimit.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

std::string refusalOf(xmpp_stanza_t* stanza) {
    // The walk keeps its own stack of elements with their depths, the stanza itself being at depth
    // 1, so deep nesting uses heap memory and not the thread's stack.
    std::vector<std::pair<xmpp_stanza_t*, std::size_t>> pending{{stanza, 1}};
    while (!pending.empty()) {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        if (depth > kMaxNestingDepth) {
            return format("a stanza nested deeper than %@ levels", kMaxNestingDepth);
        }
        // An element with 64 attributes passes and one with 65 is refused.
        if (static_cast<std::size_t>(xmpp_stanza_get_attribute_count(element)) > kMaxStanzaAttributes) {
            return format("a stanza with an element of more than %@ attributes", kMaxStanzaAttributes);
        }
        for (xmpp_stanza_t* child = xmpp_stanza_get_children(element); child;
             child = xmpp_stanza_get_next(child)) {
            if (xmpp_stanza_is_tag(child)) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return {};
}

XmppElement elementFromStanza(xmpp_stanza_t* stanza) {
    const char* name = xmpp_stanza_get_name(stanza);
    XmppElement element(name ? name : "");
    const int count = xmpp_stanza_get_attribute_count(stanza);
    // The library writes names and values by turns and returns how many slots it filled: two
    // attributes fill four slots, read as pairs at 0 and 2.
    std::vector<const char*> pairs(static_cast<std::size_t>(count) * 2);
    const int filled = xmpp_stanza_get_attributes(stanza, pairs.data(), count * 2);
    for (int i = 0; i + 1 < filled; i += 2) {
        element.setAttribute(pairs[static_cast<std::size_t>(i)], pairs[static_cast<std::size_t>(i) + 1]);
    }
    // Pieces of text are joined into one, and their place among the children is lost: "a", a
    // child, then "c" becomes the text "ac" and one child.
    std::string text;
    for (xmpp_stanza_t* child = xmpp_stanza_get_children(stanza); child;
         child = xmpp_stanza_get_next(child)) {
        if (xmpp_stanza_is_text(child)) {
            if (const char* part = xmpp_stanza_get_text_ptr(child)) {
                text += part;
            }
        } else {
            element.addChild(elementFromStanza(child));
        }
    }
    element.setText(text);
    return element;
}

StanzaPtr stanzaFromElement(xmpp_ctx_t* context, const XmppElement& element) {
    // The holder releases the half-built stanza if something throws on the way.
    StanzaPtr stanza(xmpp_stanza_new(context));
    xmpp_stanza_set_name(stanza.get(), element.name().c_str());
    for (const auto& [key, value] : element.attributes()) {
        xmpp_stanza_set_attribute(stanza.get(), key.c_str(), value.c_str());
    }
    if (!element.text().empty()) {
        const StanzaPtr text(xmpp_stanza_new(context));
        xmpp_stanza_set_text(text.get(), element.text().c_str());
        // The parent takes a reference of its own, so letting go of ours at the end of the block
        // is right. The same holds for the children below.
        xmpp_stanza_add_child(stanza.get(), text.get());
    }
    for (const auto& child : element.children()) {
        const StanzaPtr converted = stanzaFromElement(context, child);
        xmpp_stanza_add_child(stanza.get(), converted.get());
    }
    return stanza;
}

}  // namespace vorn::platform
