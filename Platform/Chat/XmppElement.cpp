/*
 * Builds and reads one XML element as a tree of values. Setters return the element itself so that
 * calls can be chained, and a child is moved into its parent, which then owns it. Lookups scan in
 * stored order and answer with an empty string or null when nothing matches, and toXml() walks the
 * tree recursively.
 */
#include "Platform/Chat/XmppElement.h"

#include <algorithm>

#include "Platform/Foundation/MarkupText.h"

namespace vorn::platform {

XmppElement::XmppElement(std::string name, std::string_view xmlns) : name_(std::move(name)) {
    // An empty namespace adds no attribute, so toXml() never writes an empty xmlns for it.
    if (!xmlns.empty()) {
        setAttribute("xmlns", xmlns);
    }
}

XmppElement& XmppElement::setAttribute(std::string_view name, std::string_view value) {
    const auto found = std::find_if(attributes_.begin(), attributes_.end(),
                                    [&](const auto& attribute) { return attribute.first == name; });
    if (found != attributes_.end()) {
        found->second = value;
    } else {
        attributes_.emplace_back(name, value);
    }
    return *this;
}

bool XmppElement::hasAttribute(std::string_view name) const {
    return std::any_of(attributes_.begin(), attributes_.end(),
                       [&](const auto& attribute) { return attribute.first == name; });
}

// A missing attribute and one set to "" give the same answer; hasAttribute() tells them apart.
std::string XmppElement::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

XmppElement& XmppElement::setText(std::string_view text) {
    text_ = text;
    return *this;
}

XmppElement& XmppElement::addChild(XmppElement child) {
    children_.push_back(std::move(child));
    return *this;
}

// The pointer refers into children_, so a later addChild() on this element may leave it dangling.
const XmppElement* XmppElement::child(std::string_view name, std::string_view xmlns) const {
    for (const auto& candidate : children_) {
        if (candidate.name() == name && (xmlns.empty() || candidate.xmlns() == xmlns)) {
            return &candidate;
        }
    }
    return nullptr;
}

std::string XmppElement::childText(std::string_view name) const {
    const XmppElement* found = child(name);
    return found ? found->text() : std::string();
}

std::string XmppElement::toXml() const {
    std::string xml = "<" + name_;
    for (const auto& [key, value] : attributes_) {
        xml += " " + key + "=\"" + escapeMarkup(value) + "\"";
    }
    if (text_.empty() && children_.empty()) {
        return xml + "/>";
    }
    // Text is written before the children, wherever it stood between them originally.
    xml += ">" + escapeMarkup(text_);
    for (const auto& element : children_) {
        xml += element.toXml();
    }
    return xml + "</" + name_ + ">";
}

std::string bareJid(std::string_view jid) {
    // Without a slash, find() gives npos and substr() keeps the whole string.
    return std::string(jid.substr(0, jid.find('/')));
}

}  // namespace vorn::platform
