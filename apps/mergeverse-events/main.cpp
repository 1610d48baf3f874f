// Prints the analytics events a game wrote to its data folder, oldest
// first, one line each, optionally only some of them.
//
//     mergeverse-events [--data-dir DIR | --file FILE] [--name NAME]...
//                       [--type event|attribution] [--json] [--count]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/host/game_host.h"
#include "platform/data_directory.h"

namespace {

void Usage(std::FILE* to) {
    std::fputs(
        "usage: mergeverse-events [--data-dir DIR | --file FILE] [--name NAME]...\n"
        "                         [--type event|attribution] [--json] [--count]\n"
        "Prints the analytics events of a data folder (the default folder without\n"
        "--data-dir), oldest first: time, type, name and properties on one line.\n"
        "  --name NAME   only events of that name (repeat for several)\n"
        "  --type TYPE   only records of that type\n"
        "  --json        the records as stored, one JSON object a line\n"
        "  --count       only how many records match\n",
        to);
}

// Strings are printed bare, without the quotes and escapes dump() would add; other values keep
// their JSON form, so 3 prints as 3 and a nested object as compact JSON.
std::string Value(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, file, type;
    std::vector<std::string> names;
    bool asJson = false, countOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop doesn't read
        // the value as an option. It returns false, leaving i and the target alone, when the
        // option is the last argument.
        auto next = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string name;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--data-dir") {
            // The comma runs Usage first and then returns 2.
            if (!next(dataDir)) return Usage(stderr), 2;
        } else if (a == "--file") {
            if (!next(file)) return Usage(stderr), 2;
        } else if (a == "--type") {
            if (!next(type)) return Usage(stderr), 2;
        } else if (a == "--name") {
            if (!next(name)) return Usage(stderr), 2;
            // Names add up, and a record matches if it has one of them.
            names.push_back(name);
        } else if (a == "--json") {
            asJson = true;
        } else if (a == "--count") {
            countOnly = true;
        } else {
            std::fprintf(stderr, "mergeverse-events: unknown argument '%s'\n", a.c_str());
            Usage(stderr);
            return 2;
        }
    }
    std::vector<std::string> files;
    // A file given with --file wins over --data-dir, and its older ".1" neighbour is not read.
    if (!file.empty()) {
        files = {file};
    } else {
        std::string path = host::GameHost::EventFilePath(platform::ResolveDataDirectory(dataDir));
        files = {path + ".1", path};  // the older file first
    }
    long matched = 0, unreadable = 0;
    bool any = false;
    for (const std::string& path : files) {
        std::ifstream in(path);
        // A missing file is not an error by itself: the older one may not exist. Only when none
        // opens does the program fail, below.
        if (!in) continue;
        any = true;
        for (std::string line; std::getline(in, line);) {
            // The last argument turns exceptions off, so a broken line comes back as a discarded
            // value and the loop can go on.
            nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
            // The object test catches lines that are valid JSON but no record, such as a bare 42.
            // A blank line does not parse and is counted here too.
            if (r.is_discarded() || !r.is_object()) {
                ++unreadable;  // a line cut short by a power cut
                continue;
            }
            // A record without the field gets an empty text, which no name or type filter given
            // with a real value will match.
            std::string rName = r.value("name", "");
            std::string rType = r.value("type", "");
            // The two filters are joined: a record must have the type and one of the names. An
            // empty filter lets everything through.
            if (!type.empty() && rType != type) continue;
            if (!names.empty() && std::find(names.begin(), names.end(), rName) == names.end())
                continue;
            ++matched;
            if (countOnly) continue;
            if (asJson) {
                // Prints the line as it was read and not a new dump of it, so key order and
                // spacing stay as stored.
                std::printf("%s\n", line.c_str());
                continue;
            }
            std::string text = r.value("time", "") + "  " + rType + "  " + rName;
            if (r.contains("properties") && r["properties"].is_object())
                for (const auto& [key, value] : r["properties"].items())
                    text += "  " + key + "=" + Value(value);
            std::printf("%s\n", text.c_str());
        }
    }
    // Files that open but hold no match are a success: the output is empty, or 0 with --count. The
    // message names the last file, which is the current one when a data folder is searched.
    if (!any) {
        std::fprintf(stderr, "mergeverse-events: no event file at %s\n", files.back().c_str());
        return 1;
    }
    if (countOnly) std::printf("%ld\n", matched);
    // Goes to stderr so that stdout holds only records or the count when it is piped on.
    if (unreadable > 0)
        std::fprintf(stderr, "mergeverse-events: %ld lines were not records and were skipped\n",
                     unreadable);
    return 0;
}
