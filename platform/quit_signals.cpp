#include "platform/quit_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace platform {
namespace {

// Written by the handler, read by the main thread: only a sig_atomic_t flag is
// safe to touch from inside a signal handler.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    quitSignal = signal;
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TakeQuitSignal() {
    if (quitSignal == 0) return false;
    quitSignal = 0;
    return true;
}

}  // namespace platform
