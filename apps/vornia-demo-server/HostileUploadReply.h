// The upload's reply as a hostile server sends it: a small body that unfolds into a quarter of a
// gigabyte (a gzip bomb), or a reply that trickles two bytes a second and never ends; and a picture as
// such a server sends it, a gzip bomb too.
#pragma once

#include "apps/vornia-demo-server/ReplyMutation.h"

namespace httplib {
struct Response;
}

namespace vorn::demo {

// Answers the upload as the mutation damages it (one that `damagesUploadReply`).
void answerUploadHostilely(httplib::Response& response, MutationKind kind);
// Answers with the gzip bomb, of a type the server does not compress again.
void answerWithGzipBomb(httplib::Response& response);

}  // namespace vorn::demo
