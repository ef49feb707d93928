/*
 * Runs a real prosody process on the loopback address for the chat tests, with its certificates,
 * configuration and data in a temporary folder. The constructor picks a port, creates the files
 * and starts the server, and returns only once the client port is reported open. A reader thread
 * collects the server's output and passes the state to start() through flags guarded by mutex_.
 * Stopping ends the process first, which closes the pipe and lets the reader finish.
 */
#include "tests/Chat/ProsodyServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace vorn::testing {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

// A port that nothing listens on right now.
unsigned short freePort() {
    // The port in the zeroed address is 0, so the system chooses a free one and getsockname tells
    // which.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// The result points into the given strings, so they must outlive it and stay unchanged until the
// program is spawned.
std::vector<char*> argvOf(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Runs a program (no shell) with its output discarded; throws unless it succeeds.
void run(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto argv = argvOf(arguments);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // An end by signal counts as a failure, as does a non-zero exit code. The message uses the
    // second argument, so callers pass at least two.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("command failed: " + arguments.front() + " " + arguments.at(1));
    }
}

}  // namespace

// The order matters: the configuration names the port and the certificate files, and the server
// reads all of them when it starts.
ProsodyServer::ProsodyServer() : port_(freePort()) {
    makeCertificates();
    writeConfiguration();
    start();
}

ProsodyServer::~ProsodyServer() {
    stop();
}

// Can be called again without effect, since start() uses it after a failure and the destructor
// later. The process is ended before the join because the reader waits for the end of the output.
void ProsodyServer::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) {
        reader_.join();
    }
}

platform::XmppStreamSettings ProsodyServer::streamSettings(const std::string& domain) const {
    return {.host = "127.0.0.1", .port = port_, .domain = domain, .caFile = caFile()};
}

void ProsodyServer::makeCertificates() const {
    const std::string caKey = folder_.file("ca.key");
    const std::string caCert = caFile();
    const std::string strangerKey = folder_.file("stranger-ca.key");
    const std::string serverKey = folder_.file("server.key");
    const std::string serverRequest = folder_.file("server.csr");
    const std::string serverExtensions = folder_.write("server.ext", "subjectAltName=DNS:chat.vornia.test\n");
    run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
         "/CN=Vornia test CA", "-keyout", caKey, "-out", caCert});
    // This authority signs nothing here; its certificate is for clients that should not recognise
    // the server's.
    run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Stranger CA",
         "-keyout", strangerKey, "-out", strangerCaFile()});
    run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=chat.vornia.test", "-keyout",
         serverKey, "-out", serverRequest});
    // Signs the server's request with the test authority and adds the host name from server.ext as
    // its alternative name.
    run({"openssl", "x509", "-req", "-days", "2", "-in", serverRequest, "-CA", caCert, "-CAkey", caKey,
         "-CAcreateserial", "-extfile", serverExtensions, "-out", folder_.file("server.crt")});
}

void ProsodyServer::writeConfiguration() const {
    std::filesystem::create_directories(folder_.file("data"));
    std::filesystem::create_directories(folder_.file("certs"));
    const std::string ssl = "ssl = { certificate = \"" + folder_.file("server.crt") + "\", key = \"" +
                            folder_.file("server.key") + "\" }\n";
    std::string config;
    // Prosody refuses to run as root unless told to, which matters in containers.
    if (::geteuid() == 0) {
        config += "run_as_root = true\n";
    }
    config += "data_path = \"" + folder_.file("data") + "\"\n";
    config += "certificates = \"" + folder_.file("certs") + "\"\n";
    config += "pidfile = \"" + folder_.file("prosody.pid") + "\"\n";
    config += "interfaces = { \"127.0.0.1\" }\n";
    config += "c2s_ports = { " + std::to_string(port_) + " }\n";
    config += "s2s_ports = { }\nc2s_direct_tls_ports = { }\nlegacy_ssl_ports = { }\n";
    config += "modules_enabled = { \"roster\", \"saslauth\", \"tls\", \"register\", \"disco\", \"ping\" }\n";
    config += "modules_disabled = { \"s2s\", \"offline\" }\n";
    // Tests register their own users in quick succession, so there is no pause between
    // registrations.
    config += "allow_registration = true\nmin_seconds_between_registrations = 0\n";
    config += "c2s_require_encryption = true\nauthentication = \"internal_hashed\"\n";
    // The info level on the console is needed: readOutput waits for a line logged at that level.
    config += "log = { { levels = { min = \"info\" }, to = \"console\" } }\n";
    config += "VirtualHost \"" + std::string(kDomain) + "\"\n  " + ssl;
    // Both hosts present the same certificate, which names only chat.vornia.test.
    config += "VirtualHost \"" + std::string(kImpostorDomain) + "\"\n  " + ssl;
    folder_.write("prosody.cfg.lua", config);
}

void ProsodyServer::start() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe for prosody");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> arguments = {"prosody", "--config", folder_.file("prosody.cfg.lua"), "-F"};
    auto argv = argvOf(arguments);
    const int spawned = ::posix_spawnp(&pid_, "prosody", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        // A failed spawn leaves the id unspecified, and stop() must not signal a process that is
        // not ours.
        pid_ = -1;
        throw std::runtime_error("prosody could not be started");
    }
    reader_ = std::thread([this, fd = pipeEnds[0]] { readOutput(fd); });

    std::unique_lock lock(mutex_);
    // Wakes early when the output ends, so a server that quits at once does not cost the full
    // thirty seconds.
    changed_.wait_for(lock, kStartTimeout, [this] { return listening_ || exited_; });
    if (!listening_) {
        const std::string output = output_;
        lock.unlock();
        // The destructor does not run when the constructor throws, so the process and the thread
        // are ended here. The lock is released first because the reader needs it to finish.
        stop();
        throw std::runtime_error("prosody did not start listening:\n" + output);
    }
}

// Drains the server's output for its whole life (a full pipe would stall it) and notes when the
// client port is open.
void ProsodyServer::readOutput(int fd) {
    const std::string ready = "Activated service 'c2s' on [127.0.0.1]:" + std::to_string(port_);
    char buffer[4096];
    while (true) {
        // Read without the lock, so start() can check the flags meanwhile. It returns 0 once the
        // server has gone, since start() closed its own copy of the write end.
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        const std::lock_guard lock(mutex_);
        if (count <= 0) {
            exited_ = true;
            changed_.notify_all();
            break;
        }
        output_.append(buffer, static_cast<std::size_t>(count));
        // Searches all output so far, because the line may arrive split over two reads.
        if (!listening_ && output_.find(ready) != std::string::npos) {
            listening_ = true;
            changed_.notify_all();
        }
    }
    ::close(fd);
}

}  // namespace vorn::testing
