// The two ways server HTML is made plain. Share and post texts lose entities, tags, control characters
// and line-break tags; list-cell summaries lose control characters and tags from their trimmed text.
// A text that is blank once trimmed stays exactly as it came under both. Texts shown by a label with their
// markup (forum sub-replies, form text blocks) only have their common entities decoded.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// Removes, in this order, "\&[a-zA-Z]{1,10};", "<[^>]+>", "\p{Cntrl}", "<br/>" and "<br>" from the
// untrimmed text.
std::string plainShareText(std::string_view text);

// A cell summary: the empty text for a missing or null value; otherwise the trimmed text with
// "\p{Cntrl}", "<(S*?)[^>]*>" and "<.*?/>" removed, in that order.
std::string plainCellText(const platform::Dictionary& value);

// Replaces "&quot;", "&apos;", "&amp;", "&lt;", "&gt;", "&nbsp;" (by nothing), "&middot;", "&hellip;",
// "&ldquo;", "&rdquo;", "&rsquo;" and "&lsquo;", each once and in this order, so "&amp;lt;" ends as "<".
std::string decodeCommonEntities(std::string_view text);

}  // namespace vorn::screens
