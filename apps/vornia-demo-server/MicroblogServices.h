// The two microblog services of the demo, played on the demo server's own port: each has its OAuth 2
// login page (which, told the person's decision, sends the browser to the application's redirect with a
// code or an error), the exchange of a code for a token, status posts with and without a picture, and
// the timeline that shows what was posted during the run. The applications the services know (client
// id, secret and redirect address) are listed in the fixture "microblog-apps.json".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vorn::demo {

class MicroblogServices {
  public:
    explicit MicroblogServices(const std::string& fixturesFolder);

    // Adds the services' routes: "/weibo/2/..." and "/tqq/...".
    void install(httplib::Server& server);

  private:
    struct Shape;
    struct Grant {
        std::string service;
        std::string clientId;
        std::string redirectUri;
    };

    void authorize(const Shape& shape, const httplib::Request& request, httplib::Response& response);
    void exchange(const Shape& shape, const httplib::Request& request, httplib::Response& response);
    void post(const Shape& shape, bool withPicture, const httplib::Request& request,
              httplib::Response& response);
    void timeline(const Shape& shape, const httplib::Request& request, httplib::Response& response);
    // The registered application of that service and client id; null when none.
    platform::Dictionary application(const std::string& service, const std::string& clientId) const;
    bool tokenIsValid(const std::string& service, const std::string& token) const;

    std::string applicationsFile_;
    mutable std::mutex mutex_;
    std::map<std::string, Grant> codes_;                              // code -> what it was granted for
    std::map<std::string, std::string> tokens_;                       // token -> service
    std::map<std::string, std::vector<platform::Dictionary>> posts_;  // service -> its posts, oldest first
    long nextPostId_ = 1;
};

}  // namespace vorn::demo
