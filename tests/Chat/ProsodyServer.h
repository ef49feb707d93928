// A real XMPP server for the chat tests: prosody on 127.0.0.1 with its own configuration, data folder
// and a free port, and a test CA that signs a certificate for a made-up chat domain. It is started by
// the constructor (which waits until the server listens) and stopped by the destructor, by its own
// process id.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Chat/StropheSession.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

class ProsodyServer {
  public:
    static constexpr const char* kDomain = "chat.vornia.test";  // the name its certificate carries
    // A second host of the same server that presents the chat domain's certificate: a client that
    // expects this name must refuse it.
    static constexpr const char* kImpostorDomain = "impostor.vornia.test";

    ProsodyServer();  // throws when the server cannot be started
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    unsigned short port() const { return port_; }
    std::string caFile() const { return folder_.file("ca.crt"); }
    // The chat domain's certificate (signed by the test CA) and its key, for other servers of the domain.
    std::string certificateFile() const { return folder_.file("server.crt"); }
    std::string keyFile() const { return folder_.file("server.key"); }
    // A CA that signed nothing this server presents.
    std::string strangerCaFile() const { return folder_.file("stranger-ca.crt"); }

    // Settings of a stream to this server for the given domain, trusting the test CA.
    platform::XmppStreamSettings streamSettings(const std::string& domain = kDomain) const;

  private:
    void makeCertificates() const;
    void writeConfiguration() const;
    void start();
    void stop();
    void readOutput(int fd);

    TempFolder folder_;
    unsigned short port_ = 0;
    pid_t pid_ = -1;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool listening_ = false;
    bool exited_ = false;
    std::string output_;
    std::thread reader_;
};

}  // namespace vorn::testing
