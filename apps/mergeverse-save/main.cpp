// mergeverse-save: the support tool for a player's saved game. Shows the save
// of a data folder as readable JSON or its income graph as a picture, checks
// both stored copies, and writes an edited game state back as the game would
// (the encrypted file and the settings copy). It goes through the game's own save code, so what it
// writes is what the game reads.

#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/host/game_host.h"
#include "apps/mergeverse-save/graph_picture.h"
#include "game/files/data_file_manager.h"
#include "game/files/serialization_helper.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/settings_store.h"

namespace {

// Runs one command on the save in a data folder. main parses the words and has OpenFolder take the
// lock and open the settings store; the resulting DataFolder goes to Show, ShowGraph, Check or
// Write. Those reach both stored copies through the SaveCopies object that DataFolder::Copies
// builds over the save file and the settings. The lock is taken before the store is opened and is
// held until main returns. Results go to stdout, warnings and errors to stderr, so the JSON that
// show prints can be redirected to a file and given to write.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

const char* const kUsage =
    "Usage: mergeverse-save COMMAND [--graph PNG] DIR [FILE]\n"
    "\n"
    "Reads and writes the saved game in a Mergeverse data folder DIR (for example\n"
    "~/.local/share/mergeverse).\n"
    "\n"
    "Commands:\n"
    "  show DIR        print the save the game would load, as indented JSON\n"
    "  show --graph PNG DIR\n"
    "                  draw the income graph of that save (the Energy per second\n"
    "                  of the last samples, newest on the right, as the options\n"
    "                  show it) into the picture PNG, 1600 x 880 pixels. Time\n"
    "                  runs along the bottom in time played (time away is not\n"
    "                  sampled). A graph with no income is refused; PNG may be\n"
    "                  replaced only when it is a file.\n"
    "  check DIR       check both stored copies of the save and tell which one the\n"
    "                  game would load\n"
    "  write DIR FILE  store the game state in FILE (JSON, as printed by show; \"-\"\n"
    "                  reads standard input) as the save: the encrypted save file\n"
    "                  and the copy in the settings store. JSON that does not read\n"
    "                  as a game state is refused and nothing is written.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this text\n"
    "\n"
    "Close the game first: it holds the settings store of its data folder while it\n"
    "runs, and the tool stops with an error instead of working beside it.\n"
    "\n"
    "A damaged settings store does not stop show and check: they read the save\n"
    "file and say what they found. write keeps a damaged store (renamed beside it,\n"
    "as the game does) and starts a new one.\n"
    "\n"
    "Exit status: 0 done, 1 failed (no save, a copy that does not read, refused\n"
    "JSON, the store in use, no graph to draw, a picture that cannot be written),\n"
    "2 bad arguments.\n";

// Prints the reason and hands back the status, so a command can end with a single return
// Fail(...).
int Fail(const std::string& message) {
    std::cerr << "mergeverse-save: " << message << "\n";
    return kFailed;
}

// Prints the whole usage text after the message, on stderr; a plain --help sends the same text to
// stdout instead.
int BadArguments(const std::string& message) {
    std::cerr << "mergeverse-save: " << message << "\n\n" << kUsage;
    return kBadArguments;
}

// Stands in for a store that does not exist yet: reading must not create one.
class NoSettings final : public platform::SettingsStore {
public:
    // Says no for every key, which together with the getters below makes a missing store look like
    // an empty one. The setters drop their value and Save reports false, so nothing stored here
    // can pass for written.
    bool HasKey(const std::string&) const override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    void SetString(const std::string&, const std::string&) override {}
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    std::string GetString(const std::string&, const std::string& fallback) const override {
        return fallback;
    }
    int GetInt(const std::string&, int fallback) const override { return fallback; }
    float GetFloat(const std::string&, float fallback) const override { return fallback; }
    bool Save() override { return false; }
};

// The data folder, locked against the game, with its two copies.
struct DataFolder {
    std::string dir;
    // Declared before settings, so it is destroyed after it: the store is closed while the folder
    // is still locked. Swapping the two members would let the game in while the store is still
    // open here.
    std::unique_ptr<platform::FileLock> lock;
    // Null when the store does not exist or is damaged, which OpenFolder accepts for show and
    // check. After opening for write it is set, since OpenFolder fails otherwise.
    std::unique_ptr<platform::SettingsStore> settings;
    NoSettings none;
    /// Why the settings store could not be read, when it is damaged; the
    /// save file is still read then.
    std::string settingsDamage;
    game::DataFileManager files;

    // Both arms of the choice are lvalues, so the result refers to the real store or to none
    // itself and nothing is copied. That is why none is a member and not a temporary.
    game::SaveCopies Copies() { return game::SaveCopies(files, settings ? *settings : none); }
};

// Opens DIR for the tool; on failure returns false with `message` set.
bool OpenFolder(const std::string& dir, bool forWriting, DataFolder& folder, std::string& message) {
    if (!std::filesystem::is_directory(dir)) {
        message = "no data folder " + dir;
        return false;
    }
    folder.dir = dir;
    folder.files.DataPath = dir;
    std::string why;
    bool busy = false;
    // The lock comes before the first look at the store, so neither its existence nor its content
    // can change through the game between the check and the opening. busy tells a lock held by
    // someone else from a lock that could not be taken for another reason, which is then reported
    // as why.
    folder.lock =
        platform::FileLock::TryAcquire(host::GameHost::SettingsLockPath(dir), &why, &busy);
    if (!folder.lock) {
        message = busy ? "the settings store in " + dir +
                             " is busy: the game is running on this folder; close it first"
                       : why;
        return false;
    }
    std::string store = host::GameHost::SettingsPath(dir);
    // Success with settings left null: Copies then works on none, and looking at a folder without
    // a store does not create one.
    if (!forWriting && !platform::FileExists(store)) return true;
    if (forWriting) {
        // As the game does: a damaged store is kept aside and a new one holds the copy.
        std::string movedTo, damage;
        folder.settings =
            platform::OpenSqliteSettingsStoreRenewingDamaged(store, &why, &movedTo, &damage);
        if (!movedTo.empty())
            std::cerr << "mergeverse-save: the settings store was damaged (" << damage
                      << "); it was kept as " << movedTo << " and a new one was started\n";
    } else {
        bool damaged = false;
        // damaged separates a broken store from one that merely failed to open. The first is
        // remembered in settingsDamage and counts as success, so the save file can still be read;
        // the second falls through to the error below.
        folder.settings = platform::OpenSqliteSettingsStore(store, &why, &damaged);
        if (!folder.settings && damaged) {
            folder.settingsDamage = why;
            return true;
        }
    }
    if (!folder.settings) {
        message = "cannot open the settings store " + store + ": " + why;
        return false;
    }
    return true;
}

void WarnDamagedSettings(const DataFolder& folder) {
    if (!folder.settingsDamage.empty())
        std::cerr << "mergeverse-save: warning: the settings store is damaged ("
                  << folder.settingsDamage
                  << "); the game keeps it aside and starts a new one; reading the save file\n";
}

// Compares the member names in the text with the description of GameStateData and warns about each
// one it does not list. It is a warning and stops nothing; what names the source of the text in
// the message.
void WarnUnknownMembers(const std::string& what, const std::string& text) {
    for (const std::string& member :
         game::ListUnknownMembers(game::GameStateData::Describe(), text))
        std::cerr << "mergeverse-save: warning: " << what << ": unknown member " << member
                  << " (the game does not use it; saves keep it unless it is inside a list)\n";
}

int Show(DataFolder& folder) {
    WarnDamagedSettings(folder);
    game::SaveCopies::LoadResult loaded = folder.Copies().Load();
    if (!loaded.fileError.empty())
        std::cerr << "mergeverse-save: warning: " << loaded.fileError << "\n";
    if (!loaded.text) return Fail("no save in " + folder.dir);
    // With exceptions turned off, a bad text gives a discarded value, tested on the next line. The
    // ordered form keeps the members in the order they have in the save; the plain json type would
    // sort them by name.
    auto json = nlohmann::ordered_json::parse(*loaded.text, nullptr, false);
    if (json.is_discarded()) return Fail("the settings copy in " + folder.dir + " is not JSON");
    std::cerr << "mergeverse-save: from the "
              << (loaded.source == game::SaveCopies::Source::File ? "save file" : "settings copy")
              << "\n";
    std::cout << json.dump(2) << "\n";
    return 0;
}

// The save's income graph as a picture.
int ShowGraph(DataFolder& folder, const std::string& picture) {
    // symlink_status looks at the name itself and does not follow links, so a symbolic link is
    // refused too, even one that points to a regular file. A name that does not exist passes. This
    // is the check that WriteGraphPicture expects of its caller, and it runs before the save is
    // read.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(picture, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Fail("refused: " + picture + " is not a file; nothing was written");

    WarnDamagedSettings(folder);
    game::SaveCopies::LoadResult loaded = folder.Copies().Load();
    if (!loaded.fileError.empty())
        std::cerr << "mergeverse-save: warning: " << loaded.fileError << "\n";
    if (!loaded.text) return Fail("no save in " + folder.dir);
    game::GameStateData state;
    std::string error;
    // Show needs only JSON, but the graph is taken from the typed state, so here the whole save
    // has to read as one.
    if (!game::FromJson(*loaded.text, state, &error))
        return Fail("the save in " + folder.dir + " does not read as a game state (" + error + ")");
    const game::IncomeGraphData& graph = state.IncomeGraphData;
    if (graph.DataValues.empty())
        return Fail("the save in " + folder.dir + " has no income graph: nothing to draw");
    std::optional<std::vector<float>> shares =
        game::SerializationHelper::ToFloatList(graph.DataValues);
    if (!shares)
        return Fail("the income graph in " + folder.dir +
                    " does not read (a point is not a number); the game starts it again");
    // A point is stored as a share of the range from YMin to YMax. With YMin 0, YMax 200 and a
    // share of 0.25 the income is 0 + 200 * 0.25 = 50, which counts. With both ends at 0 the
    // result is 0 for every share, and the graph is refused below as empty.
    bool anyIncome = false;
    for (float share : *shares)
        anyIncome = anyIncome || graph.YMin + (graph.YMax - graph.YMin) * share > 0;
    if (!anyIncome)
        return Fail("the income graph in " + folder.dir +
                    " is empty: no income since it began (a new game, or just after a "
                    "Regenesis); nothing to draw");

    // A null pointer, for a missing or damaged store, makes GraphIntervalSeconds use the shipped
    // configuration.
    const double interval = savetool::GraphIntervalSeconds(
        folder.settingsDamage.empty() ? folder.settings.get() : nullptr);
    if (!savetool::WriteGraphPicture(graph, interval, picture, &error))
        return Fail("cannot write " + picture + ": " + error);
    std::cout << "wrote the income graph of " << folder.dir << " (" << graph.DataValues.size()
              << " points) to " << picture << "\n";
    return 0;
}

// Reports on each copy separately first, then asks Load for the choice between them, so the last
// line comes from the loading code and not from a rule repeated here.
int Check(DataFolder& folder) {
    game::SaveCopies copies = folder.Copies();
    game::SaveCopies::FileCopy file = copies.ReadFileCopy();
    std::string fileName = game::DataFileManager::FileName(game::DataFileId::SaveGameState);
    if (!file.exists)
        std::cout << fileName << ": missing\n";
    else if (!file.text)
        std::cout << fileName << ": unusable: " << file.error << "\n";
    else
        std::cout << fileName << ": reads, session count " << file.sessionCount
                  << (file.sessionCount > 0 ? "" : " (never resumed: the game skips it)") << "\n";

    std::optional<std::string> settings = copies.ReadSettingsCopy();
    bool settingsReads = false;
    // Tested before the missing case: with a damaged store Copies reads from none, which has no
    // keys, and the copy would be reported as missing instead of unreadable.
    if (!folder.settingsDamage.empty()) {
        std::cout << "settings copy: unusable: the settings store is damaged ("
                  << folder.settingsDamage << "); the game keeps it aside and starts a new one\n";
    } else if (!settings) {
        std::cout << "settings copy: missing\n";
    } else {
        game::GameStateData state;
        std::string error;
        settingsReads = game::FromJson(*settings, state, &error);
        if (settingsReads)
            std::cout << "settings copy: reads, session count " << state.PlayerData.SessionCount
                      << "\n";
        else
            std::cout << "settings copy: unusable: " << error << "\n";
    }
    // Compares the texts character by character, so two copies with equal values but different
    // spacing or member order are told as different. It needs both texts and is left out when one
    // is absent.
    if (file.text && settings)
        std::cout << "copies: " << (*file.text == *settings ? "the same" : "differ") << "\n";

    game::SaveCopies::LoadResult loaded = copies.Load();
    if (loaded.text)
        WarnUnknownMembers(
            loaded.source == game::SaveCopies::Source::File ? fileName : "settings copy",
            *loaded.text);
    switch (loaded.source) {
        case game::SaveCopies::Source::File:
            std::cout << "the game loads: " << fileName << "\n";
            return 0;
        case game::SaveCopies::Source::Settings:
            std::cout << "the game loads: the settings copy"
                      << (loaded.settingsNewer ? " (it is newer than the save file)" : "") << "\n";
            return 0;
        case game::SaveCopies::Source::None:
            break;
    }
    // Nothing to load is an ordinary start for the game but a failed check here, so a script can
    // tell it by the status.
    std::cout << "the game loads: nothing (a new game)\n";
    return kFailed;
}

// Reads the whole input and parses it before Store is called, so refused JSON leaves both copies
// as they were.
int Write(DataFolder& folder, const std::string& input) {
    std::string text;
    // A lone dash means standard input; a file of that name can still be given as ./-. The stream
    // buffer iterators take the characters as they come, without skipping white space.
    if (input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        auto content = platform::ReadFile(input);
        if (!content) return Fail("cannot read " + input);
        text = std::move(*content);
    }
    game::GameStateData state;
    std::string error;
    if (!game::FromJson(text, state, &error))
        return Fail("refused: " + (input == "-" ? std::string("the input") : input) +
                    " does not read as a game state (" + error + "); nothing was written");
    WarnUnknownMembers(input, text);
    // Only a warning: a count of 0 or less is still written, though check would then call the save
    // file never resumed.
    if (state.PlayerData.SessionCount <= 0)
        std::cerr << "mergeverse-save: warning: session count " << state.PlayerData.SessionCount
                  << ": the game will load the settings copy\n";

    // Stored in the game's own compact form, members in their order; what
    // this build does not know is kept, as the game keeps it.
    game::CarriedJson carried =
        game::CollectUnknownMembersText(game::GameStateData::Describe(), text);
    game::SaveCopies::StoreResult stored = folder.Copies().Store(game::ToJson(state, &carried));
    // The two halves are reported separately. When the second message appears, the save file has
    // already been written and the copies may differ; running check shows which one would load.
    if (!stored.fileWritten) return Fail("the save file was not written: " + stored.fileError);
    if (!stored.settingsWritten) return Fail("the settings copy was not written");
    std::cout << "wrote the save file and the settings copy in " << folder.dir << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        }
    }
    if (args.empty()) return BadArguments("no command given");
    const std::string command = args[0];
    std::string picture;
    // Cuts the option and its value out of the list, so the word count below works the same with
    // and without it: show --graph p.png DIR has four words, and after the cut show DIR has two. A
    // second --graph stays in the list and fails that count.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--graph") continue;
        if (command != "show") return BadArguments("--graph goes with show only");
        // An empty name is refused because an empty picture is how the dispatch below tells a
        // plain show from a graph.
        if (i + 1 >= args.size() || args[i + 1].empty())
            return BadArguments("--graph needs the name of a picture file");
        picture = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
    }
    // The count includes the command itself: write DIR FILE is 3, the others with DIR are 2.
    size_t wanted = command == "write" ? 3 : 2;
    if (command != "show" && command != "check" && command != "write")
        return BadArguments("unknown command " + command);
    if (args.size() != wanted)
        return BadArguments(
            command + (wanted == 3 ? " takes a data folder and a file" : " takes a data folder"));

    DataFolder folder;
    std::string message;
    if (!OpenFolder(args[1], command == "write", folder, message)) return Fail(message);
    if (command == "show") return picture.empty() ? Show(folder) : ShowGraph(folder, picture);
    if (command == "check") return Check(folder);
    return Write(folder, args[2]);
}
