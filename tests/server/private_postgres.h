#pragma once
// A PostgreSQL of our own for the server tests: a new cluster in a temporary
// folder on a free loopback port, started once for the test program and
// stopped at its end. initdb refuses to run as root, so as root the cluster
// belongs to the unprivileged user nobody.

#include <string>

namespace servertest {

class PrivatePostgres {
public:
    /// Starts the cluster; false with `error` set when it cannot.
    bool Start(std::string* error);
    void Stop();

    bool Running() const { return port_ != 0; }
    /// A new empty database on the cluster, and its postgresql:// URL.
    std::string NewDatabase(std::string* error);

private:
    // Runs a PostgreSQL program as the cluster's owner; its exit status.
    int RunAsOwner(const std::string& program, const std::string& args, std::string* output);

    std::string bin_;
    std::string dir_;
    int port_ = 0;
    int databases_ = 0;
    bool asNobody_ = false;
};

}  // namespace servertest
