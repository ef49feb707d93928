// Hostile replies on purpose: the demo server can damage every reply it sends in one way at a time, so that
// an end-to-end run shows the application surviving a server that sends types it does not expect, nulls,
// missing keys, huge lists and texts or bad UTF-8, an upload's reply that unfolds without end or never
// ends, or pictures that unfold without end (HostileUploadReply.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

enum class MutationKind {
    NumbersAsTexts,        // 12 -> "abc"
    TextsAsNumbers,        // "x" -> 7
    Nulls,                 // any scalar -> null
    ContainersForScalars,  // scalars -> [] or {}
    MissingKeys,           // keys dropped from objects
    EmptyLists,            // every list emptied
    HugeLists,             // lists grown to 10,000 items with copies of their first, lists inside them not
    HugeTexts,             // texts grown to 1 MB
    BadUtf8,               // texts given bytes that are no UTF-8
    // The upload's reply alone, every other reply as it is:
    UploadGzipBomb,  // a small gzip body that unfolds into a quarter of a gigabyte
    UploadTrickle,   // two bytes a second, never ending
    // The fixture pictures alone, every reply as it is:
    PictureGzipBomb,  // every picture a small gzip body that unfolds into a quarter of a gigabyte
};

struct ReplyMutation {
    MutationKind kind = MutationKind::Nulls;
    // Which values of the kind are damaged: about half of them, chosen by the seed; all of them for seed 0.
    std::uint32_t seed = 1;
    // The length huge lists grow to.
    std::size_t hugeListLength = 10'000;
};

// "numbers-as-texts", "texts-as-numbers", "nulls", "containers", "missing-keys", "empty-lists",
// "huge-lists", "huge-texts", "bad-utf8", "upload-gzip-bomb", "upload-trickle", "picture-gzip-bomb".
std::optional<MutationKind> mutationKindNamed(std::string_view name);
std::string_view mutationKindNames();

// Whether the mutation damages the upload's reply, and no other.
bool damagesUploadReply(MutationKind kind);
// Whether the mutation damages the fixture pictures, and nothing else.
bool damagesPictures(MutationKind kind);

// The reply's JSON text damaged as the mutation says; the same text and mutation always give the same
// result. A text that is no JSON is returned as it is.
std::string mutatedReplyText(const std::string& json, const ReplyMutation& mutation);

}  // namespace vorn::demo
