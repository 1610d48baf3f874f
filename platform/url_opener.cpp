#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX names it only here

namespace platform {

bool XdgUrlOpener::Open(const std::string& url, std::string* error) {
    // Only links the desktop should open: a "file" or a "-" first argument
    // would have xdg-open act on the local machine or read it as an option.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                     url.rfind("market://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!web) {
        if (error) *error = "not a web, store or mail link: " + url;
        return false;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = std::string("cannot run xdg-open: ") + std::strerror(rc);
        return false;
    }
    // xdg-open hands the link on and ends soon; reap it off the main thread
    // rather than leave a zombie or wait for the browser.
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        // Detached reaper: nothing else in the process waits for children.
        pid_t child = pid;
        std::thread([child] {
            int s = 0;
            waitpid(child, &s, 0);
        }).detach();
    }
    return true;
}

}  // namespace platform
