#pragma once
// Runs one of the project's programs as a child process, as a user would.

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int status = -1;  ///< exit status; -1 when it could not start or did not exit normally
    std::string out;  ///< what it wrote to stdout
    std::string err;  ///< what it wrote to stderr
};

/// Runs `binary` with `args`, standard input from `inputFile` (nothing when
/// empty), in the folder `workingDir` (this process's when empty).
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& inputFile = "", const std::string& workingDir = "");

/// The whole content of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

/// How many lines of `text` are exactly `line`.
int CountLines(const std::string& text, const std::string& line);

}  // namespace testsupport
