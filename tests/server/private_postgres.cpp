#include "tests/server/private_postgres.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "tests/support/server_process.h"

namespace servertest {
namespace {

std::string Capture(const std::string& command, int* status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) {
        *status = -1;
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
    const int rc = pclose(p);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

}  // namespace

int PrivatePostgres::RunAsOwner(const std::string& program, const std::string& args,
                                std::string* output) {
    std::string command = bin_ + "/" + program + " " + args;
    if (asNobody_) {
        const passwd* nobody = getpwnam("nobody");
        command = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                  " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups -- " + command;
    }
    int status = 0;
    std::string out = Capture(command, &status);
    if (output) *output = out;
    return status;
}

bool PrivatePostgres::Start(std::string* error) {
    for (const char* candidate :
         {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/14/bin"})
        if (std::filesystem::exists(std::string(candidate) + "/initdb")) bin_ = candidate;
    if (bin_.empty()) {
        *error = "no PostgreSQL server binaries (./scripts/install-deps.sh installs postgresql)";
        return false;
    }
    char pattern[] = "/tmp/mv-postgres-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        *error = "cannot make a temporary folder";
        return false;
    }
    dir_ = pattern;
    asNobody_ = geteuid() == 0;
    if (asNobody_) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *error = "running as root, and cannot hand " + dir_ + " to the user nobody";
            return false;
        }
    }
    std::string out;
    if (RunAsOwner("initdb", "-D " + dir_ + "/data -U mv -A trust -E UTF8 --no-sync", &out) != 0) {
        *error = "initdb failed: " + out;
        return false;
    }
    const int port = testsupport::FreeTcpPort();
    const std::string options = "\"-p " + std::to_string(port) + " -k " + dir_ +
                                " -c listen_addresses=127.0.0.1 -c fsync=off\"";
    if (RunAsOwner("pg_ctl",
                   "-D " + dir_ + "/data -l " + dir_ + "/log -w -t 30 -o " + options + " start",
                   &out) != 0) {
        *error = "pg_ctl start failed: " + out;
        return false;
    }
    port_ = port;
    return true;
}

void PrivatePostgres::Stop() {
    if (port_ != 0) RunAsOwner("pg_ctl", "-D " + dir_ + "/data -m fast -w stop", nullptr);
    port_ = 0;
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}

std::string PrivatePostgres::NewDatabase(std::string* error) {
    const std::string name = "mv_test_" + std::to_string(++databases_);
    int status = 0;
    const std::string out = Capture(
        bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U mv " + name, &status);
    if (status != 0) {
        *error = "createdb failed: " + out;
        return "";
    }
    return "postgresql://mv@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

}  // namespace servertest
