#include "Platform/Foundation/NestingLimit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::platform {
namespace {

bool startsWithAt(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Where the markup that starts at `at` ends (just past it), skipping comments, CDATA sections,
// declarations and processing instructions whole; npos when it never ends.
std::size_t endOfMarkup(std::string_view text, std::size_t at) {
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
        if (startsWithAt(text, at, open)) {
            const std::size_t end = text.find(close, at + open.size());
            return end == std::string_view::npos ? end : end + close.size();
        }
    }
    const std::size_t end = text.find('>', at);
    return end == std::string_view::npos ? end : end + 1;
}

bool isNestingElement(std::string_view name) {
    return name == "array" || name == "dict";
}

// The element name of a tag's inside ("dict", "/dict", "array/", "dict a='b'").
std::string_view tagName(std::string_view inside) {
    const std::size_t end = inside.find_first_of(" \t\r\n/");
    return inside.substr(0, end);
}

}  // namespace

bool xmlPropertyListNestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const std::size_t end = endOfMarkup(text, at);
        if (end == std::string_view::npos) {
            return false;  // unterminated markup: not a property list at all
        }
        const std::string_view inside = text.substr(at + 1, end - at - 2);
        if (!inside.empty() && inside.front() == '/') {
            if (isNestingElement(tagName(inside.substr(1))) && depth > 0) {
                --depth;
            }
        } else if (isNestingElement(tagName(inside)) && inside.back() != '/') {
            if (++depth > limit) {
                return true;
            }
        }
        at = end;
    }
    return false;
}

namespace {

// The parts of a binary property list that its object graph is read from.
class BinaryPropertyList {
  public:
    static std::optional<BinaryPropertyList> of(std::string_view bytes) {
        constexpr std::size_t kHeaderSize = 8;
        constexpr std::size_t kTrailerSize = 32;
        if (bytes.size() < kHeaderSize + kTrailerSize || !bytes.starts_with("bplist00")) {
            return std::nullopt;
        }
        BinaryPropertyList list(bytes);
        const std::size_t trailer = bytes.size() - kTrailerSize;
        list.offsetSize_ = static_cast<unsigned char>(bytes[trailer + 6]);
        list.referenceSize_ = static_cast<unsigned char>(bytes[trailer + 7]);
        const auto count = list.number(trailer + 8, 8);
        const auto top = list.number(trailer + 16, 8);
        const auto table = list.number(trailer + 24, 8);
        if (!count || !top || !table || list.offsetSize_ == 0 || list.offsetSize_ > 8 ||
            list.referenceSize_ == 0 || list.referenceSize_ > 8 || *count > bytes.size() || *top >= *count ||
            *table > bytes.size() || *count * list.offsetSize_ > bytes.size() - *table) {
            return std::nullopt;
        }
        list.objectCount_ = *count;
        list.topObject_ = *top;
        list.offsetTable_ = *table;
        return list;
    }

    std::uint64_t objectCount() const { return objectCount_; }
    std::uint64_t topObject() const { return topObject_; }

    // The objects an array, set or dictionary refers to (a dictionary's keys first, then its values);
    // none for any other object or one that does not fit in the file.
    std::optional<std::vector<std::uint64_t>> references(std::uint64_t object) const {
        const auto header = headerOf(object);
        const bool isList = header && (header->type == 0xA || header->type == 0xB || header->type == 0xC);
        if (!header || (!isList && header->type != 0xD)) {
            return std::nullopt;
        }
        const std::uint64_t referenceCount = isList ? header->count : 2 * header->count;
        if (referenceCount * referenceSize_ > bytes_.size() - header->contentAt) {
            return std::nullopt;
        }
        std::vector<std::uint64_t> found;
        found.reserve(referenceCount);
        for (std::uint64_t i = 0; i < referenceCount; ++i) {
            if (const auto child = number(header->contentAt + i * referenceSize_, referenceSize_);
                child && *child < objectCount_) {
                found.push_back(*child);
            }
        }
        return found;
    }

    // Whether the object is a text (ASCII, UTF-16 or UTF-8) with a NUL character in it.
    bool isTextWithNul(std::uint64_t object) const {
        const auto header = headerOf(object);
        if (!header || header->type < 0x5 || header->type > 0x7) {
            return false;
        }
        const std::uint64_t unit = header->type == 0x6 ? 2 : 1;
        if (header->count > (bytes_.size() - header->contentAt) / unit) {
            return false;  // runs past the end: the reader refuses it
        }
        const std::string_view text = bytes_.substr(header->contentAt, header->count * unit);
        if (unit == 1) {
            return text.find('\0') != std::string_view::npos;
        }
        for (std::size_t at = 0; at < text.size(); at += unit) {
            if (text[at] == '\0' && text[at + 1] == '\0') {
                return true;
            }
        }
        return false;
    }

  private:
    // An object's type (the high half of its marker byte), its count of elements and where they start.
    struct Header {
        unsigned type;
        std::uint64_t count;
        std::uint64_t contentAt;
    };

    explicit BinaryPropertyList(std::string_view bytes) : bytes_(bytes) {}

    std::optional<Header> headerOf(std::uint64_t object) const {
        const auto offset = number(offsetTable_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= bytes_.size()) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes_[*offset]);
        Header header{static_cast<unsigned>(marker >> 4), marker & 0x0Fu, *offset + 1};
        if (header.count == 0x0F) {  // the count follows as an integer object
            const auto sizeMarker = number(header.contentAt, 1);
            const unsigned width = sizeMarker ? 1u << (*sizeMarker & 0x0F) : 0;
            const auto count = sizeMarker && (*sizeMarker >> 4) == 0x1 && width <= 8
                                   ? number(header.contentAt + 1, width)
                                   : std::nullopt;
            if (!count) {
                return std::nullopt;
            }
            header.count = *count;
            header.contentAt += 1 + width;
        }
        if (header.count > bytes_.size() || header.contentAt > bytes_.size()) {
            return std::nullopt;
        }
        return header;
    }

    // A big-endian unsigned number of `width` bytes at `at`; none past the end.
    std::optional<std::uint64_t> number(std::uint64_t at, unsigned width) const {
        if (at > bytes_.size() || width > bytes_.size() - at) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
        }
        return value;
    }

    std::string_view bytes_;
    unsigned offsetSize_ = 0;
    unsigned referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t offsetTable_ = 0;
};

// One container being walked: its references and how far the walk has got through them.
struct Visit {
    std::uint64_t object;
    std::vector<std::uint64_t> references;
    std::size_t next = 0;
    std::size_t deepestBelow = 0;
    std::uint64_t unfolded = 1;
};

}  // namespace

bool binaryPropertyListIsWhole(std::string_view bytes) {
    return BinaryPropertyList::of(bytes).has_value();
}

bool binaryPropertyListIsUnsafeToRead(std::string_view bytes, std::size_t limit) {
    const auto list = BinaryPropertyList::of(bytes);
    if (!list) {
        return true;  // a header or trailer that cannot be followed is refused, not trusted
    }
    // A reader copies a container each time it is referred to: sharing may unfold it, but not into
    // many more values than the file could hold written out.
    const std::uint64_t unfoldLimit = 16 * static_cast<std::uint64_t>(bytes.size()) + 1024;
    enum class State : std::uint8_t { Unseen, Open, Done };
    std::vector<State> states(list->objectCount(), State::Unseen);
    std::vector<std::size_t> depths(list->objectCount(), 0);      // levels at and below a finished object
    std::vector<std::uint64_t> unfolded(list->objectCount(), 1);  // values it unfolds into
    std::vector<Visit> path;

    // Adds what a finished child holds to the container being walked; answers whether that is too much.
    auto addToCurrent = [&](std::size_t childDepth, std::uint64_t childValues) {
        Visit& current = path.back();
        current.deepestBelow = std::max(current.deepestBelow, childDepth);
        current.unfolded += childValues;
        return path.size() + current.deepestBelow > limit || current.unfolded > unfoldLimit;
    };
    auto topReferences = list->references(list->topObject());
    if (!topReferences) {
        return list->isTextWithNul(list->topObject());
    }
    path.push_back({list->topObject(), std::move(*topReferences)});
    states[list->topObject()] = State::Open;
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.references.size()) {
            const Visit done = std::move(visit);
            path.pop_back();
            states[done.object] = State::Done;
            depths[done.object] = done.deepestBelow + 1;
            unfolded[done.object] = done.unfolded;
            if (!path.empty() && addToCurrent(depths[done.object], done.unfolded)) {
                return true;
            }
            continue;
        }
        const std::uint64_t child = visit.references[visit.next++];
        if (states[child] == State::Open) {
            return true;
        }
        if (states[child] == State::Done) {
            if (addToCurrent(depths[child], unfolded[child])) {
                return true;
            }
            continue;
        }
        auto references = list->references(child);
        if (!references) {
            states[child] = State::Done;  // a value: no level of its own
            if (list->isTextWithNul(child) || addToCurrent(0, 1)) {
                return true;
            }
            continue;
        }
        states[child] = State::Open;
        path.push_back({child, std::move(*references)});
        if (path.size() > limit) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn::platform
