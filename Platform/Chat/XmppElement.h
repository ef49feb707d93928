// An XML element of the chat stream: the builder for what we send and the reader for what arrives.
// It is a plain value (name, attributes in order, child elements and text) so that stanzas can cross
// from the stream's thread to the main run loop without sharing anything with the XMPP library.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::platform {

class XmppElement {
  public:
    XmppElement() = default;
    explicit XmppElement(std::string name, std::string_view xmlns = {});

    const std::string& name() const { return name_; }
    std::string xmlns() const { return attribute("xmlns"); }

    // Attributes keep the order they were set in; setting one again replaces its value.
    XmppElement& setAttribute(std::string_view name, std::string_view value);
    bool hasAttribute(std::string_view name) const;
    std::string attribute(std::string_view name) const;  // "" when missing
    const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }

    // Character data of this element (not of its children).
    XmppElement& setText(std::string_view text);
    const std::string& text() const { return text_; }

    XmppElement& addChild(XmppElement child);
    const std::vector<XmppElement>& children() const { return children_; }
    // The first child of that name (and namespace, when one is given), or nullptr.
    const XmppElement* child(std::string_view name, std::string_view xmlns = {}) const;
    // Text of the first child of that name, "" when there is none.
    std::string childText(std::string_view name) const;

    // Escaped XML text, for logs and tests.
    std::string toXml() const;

  private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::string text_;
    std::vector<XmppElement> children_;
};

// "user@domain/resource" answers "user@domain".
std::string bareJid(std::string_view jid);

}  // namespace vorn::platform
