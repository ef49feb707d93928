/*
 * Damages a JSON reply by parsing it, walking the tree with a `Mutator` and writing it out again.
 * Objects and lists are handled on the way down, and scalars at the leaves, each according to the
 * one kind in force. Bad UTF-8 needs a last step on the written text, where marks are exchanged
 * for raw bytes. Kinds aimed at uploads or pictures leave the reply's text untouched.
 */
#include "apps/vornia-demo-server/ReplyMutation.h"

#include <array>
#include <random>
#include <utility>

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr std::size_t kHugeTextLength = 1024 * 1024;
// The JSON writer would repair bad bytes: the text carries this mark until it is written, and the bytes
// take its place in the written text.
constexpr std::string_view kBadBytesMark = "@@bad-utf8@@";
constexpr std::string_view kBadBytes = "\xC3\x28\xFF";

// The names are written out a second time in `mutationKindNames`, so a new kind has to be added in
// both places, and the array's size raised.
constexpr std::array<std::pair<std::string_view, MutationKind>, 12> kNames = {{
    {"numbers-as-texts", MutationKind::NumbersAsTexts},
    {"texts-as-numbers", MutationKind::TextsAsNumbers},
    {"nulls", MutationKind::Nulls},
    {"containers", MutationKind::ContainersForScalars},
    {"missing-keys", MutationKind::MissingKeys},
    {"empty-lists", MutationKind::EmptyLists},
    {"huge-lists", MutationKind::HugeLists},
    {"huge-texts", MutationKind::HugeTexts},
    {"bad-utf8", MutationKind::BadUtf8},
    {"upload-gzip-bomb", MutationKind::UploadGzipBomb},
    {"upload-trickle", MutationKind::UploadTrickle},
    {"picture-gzip-bomb", MutationKind::PictureGzipBomb},
}};

// This looks only at the characters and does not parse, so "12.50" counts, but so does a date such
// as "2024-01-05"; an empty text does not.
bool isNumberText(const Dictionary& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

// Use a new one for each reply: the generator advances with every choice, so the result depends on
// the seed and on the order in which values are visited.
class Mutator {
  public:
    explicit Mutator(const ReplyMutation& mutation)
        : kind_(mutation.kind),
          everything_(mutation.seed == 0),
          random_(mutation.seed),
          hugeListLength_(mutation.hugeListLength) {}

    void mutate(Dictionary& value) {
        if (value.is_object()) {
            mutateObject(value);
        } else if (value.is_array()) {
            mutateList(value);
        } else if (chosen()) {
            mutateScalar(value);
        }
    }

  private:
    // For seed 0 the generator is not consulted; otherwise the lowest bit of the next number
    // decides.
    bool chosen() { return everything_ || (random_() & 1U) != 0; }

    void mutateObject(Dictionary& object) {
        if (kind_ == MutationKind::MissingKeys) {
            // `erase` returns the entry after the removed one, which keeps the loop's iterator
            // valid. Keys go before the members are visited, so no choices are spent on dropped
            // ones.
            for (auto entry = object.begin(); entry != object.end();) {
                entry = chosen() ? object.erase(entry) : std::next(entry);
            }
        }
        for (auto& [key, member] : object.items()) {
            static_cast<void>(key);
            mutate(member);
        }
    }

    void mutateList(Dictionary& list) {
        // A list that is not chosen is still walked below, so lists inside it may be emptied.
        if (kind_ == MutationKind::EmptyLists && chosen()) {
            list = Dictionary::array();
            return;
        }
        // A list inside a grown one stays as long as it is: grown too, each of its copies would multiply
        // the reply (a list of lists, ten thousand times ten thousand items).
        const bool grows = kind_ == MutationKind::HugeLists && !insideGrownList_ && !list.empty() && chosen();
        // The old flag is put back after the items, so that only nested lists are held back. For
        // {"a": [[1]], "b": [2]} and seed 0, "a" and "b" both grow, while the inner [1] keeps its
        // length.
        const bool wasInsideGrownList = std::exchange(insideGrownList_, insideGrownList_ || grows);
        for (auto& item : list) {
            mutate(item);
        }
        insideGrownList_ = wasInsideGrownList;
        if (grows) {
            // The first item is copied out because `push_back` may move the storage that `front`
            // refers to. Growing comes after the walk, so the copies are not visited themselves,
            // and a list already long enough is left alone.
            const Dictionary first = list.front();
            while (list.size() < hugeListLength_) {
                list.push_back(first);
            }
        }
    }

    void mutateScalar(Dictionary& value) {
        switch (kind_) {
            case MutationKind::NumbersAsTexts:
                // Numbers sent as texts are replaced too: both 12 and "12" become "abc", while
                // booleans and nulls stay.
                if (value.is_number() || isNumberText(value)) {
                    value = "abc";
                }
                break;
            case MutationKind::TextsAsNumbers:
                if (value.is_string()) {
                    value = 7;
                }
                break;
            case MutationKind::Nulls:
                value = nullptr;
                break;
            case MutationKind::ContainersForScalars:
                // This draw happens for seed 0 as well, where it decides only between the list and
                // the object.
                value = (random_() & 1U) != 0 ? Dictionary::array({1, 2}) : Dictionary::object({{"a", 1}});
                break;
            case MutationKind::HugeTexts:
                if (value.is_string()) {
                    value = std::string(kHugeTextLength, 'x');
                }
                break;
            case MutationKind::BadUtf8:
                if (value.is_string()) {
                    value = value.get<std::string>() + std::string(kBadBytesMark);
                }
                break;
            // The first three kinds act on objects and lists, in the methods above; the rest do
            // not reach the reply's JSON.
            case MutationKind::MissingKeys:
            case MutationKind::EmptyLists:
            case MutationKind::HugeLists:
            case MutationKind::UploadGzipBomb:
            case MutationKind::UploadTrickle:
            case MutationKind::PictureGzipBomb:
                break;
        }
    }

    MutationKind kind_;
    bool everything_;
    std::minstd_rand random_;
    std::size_t hugeListLength_;
    bool insideGrownList_ = false;
};

}  // namespace

std::optional<MutationKind> mutationKindNamed(std::string_view name) {
    for (const auto& [known, kind] : kNames) {
        if (known == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view mutationKindNames() {
    return "numbers-as-texts, texts-as-numbers, nulls, containers, missing-keys, empty-lists, huge-lists, "
           "huge-texts, bad-utf8, upload-gzip-bomb, upload-trickle, picture-gzip-bomb";
}

bool damagesUploadReply(MutationKind kind) {
    return kind == MutationKind::UploadGzipBomb || kind == MutationKind::UploadTrickle;
}

bool damagesPictures(MutationKind kind) {
    return kind == MutationKind::PictureGzipBomb;
}

std::string mutatedReplyText(const std::string& json, const ReplyMutation& mutation) {
    // Returning before the parse keeps the text byte for byte, spacing included.
    if (damagesUploadReply(mutation.kind) || damagesPictures(mutation.kind)) {
        return json;
    }
    // The last argument turns exceptions off, so text that is no JSON yields a discarded value
    // instead of a throw.
    Dictionary reply = Dictionary::parse(json, nullptr, false);
    if (reply.is_discarded()) {
        return json;
    }
    Mutator(mutation).mutate(reply);
    std::string text = reply.dump(-1, ' ', false, Dictionary::error_handler_t::replace);
    // The search resumes behind the inserted bytes, so each mark is replaced once and the loop
    // moves on to the end of the text.
    for (auto mark = text.find(kBadBytesMark); mark != std::string::npos;
         mark = text.find(kBadBytesMark, mark)) {
        text.replace(mark, kBadBytesMark.size(), kBadBytes);
        mark += kBadBytes.size();
    }
    return text;
}

}  // namespace vorn::demo
