/*
 * Runs a program to its end and hands back its exit status and output. The child writes to two
 * files in a temporary folder, which are read after it has gone; the folder vanishes on return.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {

ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& inputFile, const std::string& workingDir) {
    // Files rather than pipes, because a child that filled a pipe would block while this process
    // sits in waitpid.
    TempDir tmp;
    std::string outFile = tmp.File("out");
    std::string errFile = tmp.File("err");
    std::vector<std::string> full = {binary};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order added, so a relative inputFile is opened before the folder changes,
    // while a relative binary path is resolved after it.
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status and reports -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadWholeFile(outFile);
    run.err = ReadWholeFile(errFile);
    return run;
}

std::string ReadWholeFile(const std::string& path) {
    return platform::ReadFile(path).value_or("");
}

int CountLines(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    // A last line without a newline counts too: "a\nb\na" holds "a" twice.
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

}  // namespace testsupport
