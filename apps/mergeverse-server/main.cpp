// mergeverse-server: the game's own server. One program, in the foreground,
// logging to stderr: it serves the configuration texts the game downloads,
// on SQLite by default (a file, nothing to set up) or on PostgreSQL.

#include <mv_assets.h>
#include <mv_build_settings.h>
#include <pthread.h>
#include <signal.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/mergeverse-config/config_check.h"
#include "apps/mergeverse-server/score_verifier.h"
#include "game/cloud/high_score_data.h"
#include "game/config/config.h"
#include "game/numbers/double_extension.h"
#include "server/access_rules.h"
#include "server/config_service.h"
#include "server/document_service.h"
#include "server/http_server.h"
#include "server/store.h"

namespace {

// Runs one server command per call. main turns the words into a command name and its options, and
// goes to the function for it once the whole line has been accepted; each of them opens the store
// through OpenMigrated. Publish stores a text that ConfigService then hands out, VerifyScores
// judges the scores by that same text, and ShowLeaderboard prints the ranks it left. GrantReward
// and ShowPlayer find their player through FindPlayer. Serve joins the store, ConfigService and
// HttpServer and runs until a signal stops it.
constexpr const char* kUsage =
    "Usage: mergeverse-server [serve] [OPTIONS]\n"
    "       mergeverse-server config publish [--developer] [--store ADDRESS] FILE\n"
    "       mergeverse-server player show [--store ADDRESS] SHORT_ID\n"
    "       mergeverse-server reward grant [--store ADDRESS] --player SHORT_ID --gems N\n"
    "       mergeverse-server verify-scores [--store ADDRESS] [--every SECONDS]\n"
    "       mergeverse-server leaderboard [--store ADDRESS] [--level N] [--limit N]\n"
    "\n"
    "serve (the default) answers HTTP in the foreground until SIGTERM or Ctrl+C,\n"
    "which stop it once the requests in flight are answered. It serves the\n"
    "configuration text at the game's ConfigUrl and ConfigUrlDev paths, with an\n"
    "ETag (a request with a matching If-None-Match gets 304 and no body); until a\n"
    "text is published it serves the one shipped with the game. GET /healthz\n"
    "answers 200 while the store answers.\n"
    "\n"
    "config publish checks FILE exactly as the game reads a configuration (the\n"
    "check of 'mergeverse-config check') and, when the game would adopt it,\n"
    "stores it as the text the server hands out; a text the game would refuse is\n"
    "refused. A running server hands out the new text from its next request.\n"
    "Publishing is done here, on the server's machine, and never over HTTP.\n"
    "\n"
    "player show prints what the server holds for a player: SHORT_ID is the short\n"
    "player id the game shows in its options (or the server's own short id).\n"
    "reward grant adds N gems to the player's waiting reward, which the game\n"
    "collects at its next sign-in.\n"
    "\n"
    "verify-scores checks every leaderboard score: the game's checksum, and the\n"
    "claimed income against what the published configuration (or the shipped one)\n"
    "lets the claimed objects, prestige multiplier and level earn. Scores that pass\n"
    "get Score, GlobalRank and LevelRank; the others lose them, with the reason\n"
    "logged. With --every it runs again every SECONDS until SIGTERM. Run one\n"
    "verifier for the whole store, not one per server.\n"
    "leaderboard prints the ranked scores of all players, or of one level, as the\n"
    "last verifier run left them (default limit 20).\n"
    "\n"
    "Options:\n"
    "  --store ADDRESS        the store: a SQLite file (default: %s)\n"
    "                         or a postgresql://user@host:port/db URL; the\n"
    "                         environment variable MERGEVERSE_SERVER_STORE sets it\n"
    "                         too (keeps a password out of the process list)\n"
    "  --host ADDRESS         address to listen on (default 127.0.0.1; 0.0.0.0 for all)\n"
    "  --port N               port to listen on (default 8080; 0: any free port)\n"
    "  --cert FILE --key FILE serve HTTPS with this PEM certificate chain and key\n"
    "  --config-path PATH     path of the production text (default /mergeverse/config.tsv)\n"
    "  --developer-config-path PATH\n"
    "                         path of the developer text (default /mergeverse/config-dev.tsv)\n"
    "  --token-lifetime SECONDS  how long a player's sign-in lasts (default 90 days);\n"
    "                         each sign-in with the token renews it\n"
    "  --rate-per-user N      requests per minute a player may send (default 120;\n"
    "                         0: no limit); beyond it 429 with Retry-After\n"
    "  --rate-per-address N   requests per minute from one address (default 600)\n"
    "  --threads N            connections answered at once (default 64); a kept-alive\n"
    "                         connection holds its thread while it idles (up to 5 s)\n"
    "  --developer            (publish) publish the developer text, checked as a\n"
    "                         developer build reads it\n"
    "  --help                 print this help and exit\n"
    "\n"
    "Exit status: 0 after a clean stop or a publish, 1 when the store or the\n"
    "address fails or a published text is refused, 2 for bad arguments.\n";

// Guards stderr in LogLine, which is called from the signal waiter in Serve and is also handed to
// the HTTP server as its log.
std::mutex logLock;

// Uses gmtime_r, which fills the caller's tm; plain gmtime shares one buffer between threads. The
// text takes 20 characters with a four-digit year, so 32 leave room for the end mark.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Writes and flushes one whole line under the lock, so lines from different threads do not mix and
// each is out before the next. The mutex is not recursive: code that holds logLock must not call
// this.
void LogLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(logLock);
    std::fprintf(stderr, "%s %s\n", UtcNow().c_str(), line.c_str());
    std::fflush(stderr);
}

// Returns status 2 for a bad command line. Publish uses it too when its file cannot be opened.
int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse-server: %s\nTry 'mergeverse-server --help'.\n",
                 message.c_str());
    return 2;
}

std::string DefaultStore() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; an empty or relative value is passed over, as
    // the XDG base directory rules ask. With /data the store is
    // /data/mergeverse-server/store.sqlite. Otherwise the path hangs below HOME, or below the
    // current folder when HOME is not set.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/mergeverse-server/store.sqlite";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") +
           "/.local/share/mergeverse-server/store.sqlite";
}

// A database URL may carry a password; logs name the place only.
std::string Describe(const std::string& address) {
    // Text without a scheme is a file path and is returned as it is.
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const size_t at = address.rfind('@');
    if (at == std::string::npos || at < scheme) return address;
    return address.substr(0, scheme + 3) + "***@" + address.substr(at + 1);
}

// Opens the store and brings its schema up to date before anyone uses it. On failure the reason is
// already logged and the result is null, so callers just return 1. The address passes through
// Describe in both messages.
std::unique_ptr<server::Store> OpenMigrated(const std::string& address) {
    std::string error;
    std::unique_ptr<server::Store> store = server::OpenStore(address, &error);
    if (!store) {
        LogLine("cannot open the store " + Describe(address) + ": " + error);
        return nullptr;
    }
    if (!store->Migrate(&error)) {
        LogLine("cannot bring the store " + Describe(address) + " up to date: " + error);
        return nullptr;
    }
    return store;
}

int Publish(const std::string& address, const std::string& path, bool developer) {
    // Binary mode and one read of the whole buffer keep the bytes of the file, since the stored
    // text and the ETag printed at the end come from this string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return BadArgs("cannot read '" + path + "'");
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();

    // The check runs before the store is opened, so a refused text leaves the store untouched,
    // without even a migration. The developer flag chooses both the way of checking and the
    // channel below, which keeps the two in step.
    const configcheck::ConfigCheckResult check = configcheck::CheckConfigText(
        text, developer, mv_build::kAppVersion, [](std::string_view line) {
            // A string_view need not end in a zero byte, so the line is written by its length and
            // not with a %s.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    std::printf("%s: %s; ConfigVersion %d; %s\n", path.c_str(), check.verdict.c_str(),
                check.version, check.sheets.c_str());
    if (!check.adopted) {
        std::fprintf(stderr, "mergeverse-server: not published: the game would refuse %s\n",
                     path.c_str());
        return 1;
    }

    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    server::ConfigService config(*store, std::string(mv_assets::DefaultConfigText()));
    const std::string channel = developer ? server::kDeveloperChannel : server::kProductionChannel;
    std::string error;
    std::optional<server::ConfigRecord> before = config.Current(channel, &error);
    // A note and not a refusal. With version 7 served, publishing 7 or 6 prints it and publishing
    // 8 does not; the text is stored in each case. If the current text cannot be read, the note is
    // simply left out.
    if (before && before->version >= check.version)
        std::printf(
            "Note: the %s text served so far has ConfigVersion %d; devices that already run "
            "it keep it, only new installs take version %d.\n",
            channel.c_str(), before->version, check.version);
    if (!config.Publish(channel, text, check.version, &error)) {
        std::fprintf(stderr, "mergeverse-server: cannot store the text: %s\n", error.c_str());
        return 1;
    }
    std::printf("Published %s as the %s config, version %d, ETag %s, in %s\n", path.c_str(),
                channel.c_str(), check.version, server::ConfigEtag(text).c_str(),
                Describe(address).c_str());
    return 0;
}

// The readable form for player show, with 23 characters for a four-digit year. Seconds count from
// the Unix epoch.
std::string UtcText(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

// A player found by a short id: the game's (in the cloud save) or the server's.
struct FoundPlayer {
    server::UserRecord user;
    // Empty for a player who has not uploaded a save yet.
    std::optional<server::DocumentRecord> cloudSave;
    /// The short id the game shows, and the key of the player's reward.
    std::string gameShortId;
};

// Looks for the id inside the cloud saves first and asks for the server's own short id second, so
// the game's id wins if the same text is also another player's server id. The first search parses
// the saves one by one until it finds a match, so its cost grows with their number. Returns
// nothing with error set when the id is malformed, unknown or the store fails.
std::optional<FoundPlayer> FindPlayer(server::Store& store, const std::string& shortId,
                                      std::string* error) {
    if (!server::DocumentService::ValidName(shortId)) {
        *error = "'" + shortId + "' is not a short id";
        return std::nullopt;
    }
    FoundPlayer found;
    // No owner is given, so the saves of all players are listed; ShowPlayer passes a user id to
    // the same call to get the documents of one.
    std::optional<std::vector<server::DocumentRecord>> saves =
        store.ListDocuments(server::kCloudSaveCollection, std::nullopt, error);
    if (!saves) return std::nullopt;
    std::optional<server::UserRecord> user;
    for (const server::DocumentRecord& save : *saves) {
        // A body that does not parse becomes a discarded value, which is not an object, so that
        // save is skipped and the search goes on. The tests before the lookup matter as well: the
        // member is read only where it exists.
        nlohmann::json fields = nlohmann::json::parse(save.body, nullptr, false);
        if (fields.is_object() && fields.contains("PlayerIdShort") &&
            fields["PlayerIdShort"] == shortId) {
            // The match gives the owner's id, and the user record is fetched by it. If that finds
            // no user, the search by server id below still gets its turn.
            user = store.FindUserById(save.owner, error);
            found.cloudSave = save;
            break;
        }
    }
    if (!user) {
        user = store.FindUserByShortId(shortId, error);
        if (user)
            found.cloudSave = store.GetDocument(server::kCloudSaveCollection, user->id, error);
    }
    if (!user) {
        // An empty error means the store answered and there is no such player; otherwise the
        // store's own message is kept.
        if (error->empty()) *error = "no player with the short id " + shortId;
        return std::nullopt;
    }
    found.user = *user;
    found.gameShortId = shortId;
    // Someone found by the server's id gets the game's id from the cloud save. If the id typed is
    // S and the save says G, gameShortId becomes G, and GrantReward files the reward under G.
    // Without a cloud save the typed id stays.
    if (found.cloudSave) {
        nlohmann::json fields = nlohmann::json::parse(found.cloudSave->body, nullptr, false);
        if (fields.is_object() && fields.contains("PlayerIdShort") &&
            fields["PlayerIdShort"].is_string())
            found.gameShortId = fields["PlayerIdShort"].get<std::string>();
    }
    return found;
}

int ShowPlayer(const std::string& address, const std::string& shortId) {
    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    std::string error;
    std::optional<FoundPlayer> found = FindPlayer(*store, shortId, &error);
    if (!found) {
        std::fprintf(stderr, "mergeverse-server: %s\n", error.c_str());
        return 1;
    }
    // Refers into found, which has to stay alive and unchanged while the lines below print from
    // it.
    const server::UserRecord& u = found->user;
    std::printf(
        "Player %s\n  user id: %s\n  server short id: %s\n  display name: %s\n"
        "  signed up: %s\n  signed in until: %s\n",
        found->gameShortId.c_str(), u.id.c_str(), u.shortId.c_str(), u.displayName.c_str(),
        UtcText(u.createdAt).c_str(), UtcText(u.tokenExpiresAt).c_str());
    if (found->cloudSave)
        std::printf("  cloud save: version %lld, %zu bytes, uploaded %s\n",
                    static_cast<long long>(found->cloudSave->version),
                    found->cloudSave->body.size(), UtcText(found->cloudSave->updatedAt).c_str());
    else
        std::printf("  cloud save: none yet\n");
    // Lists by owner, so a waiting reward shows up here because GrantReward sets the player as the
    // owner of its document. A failure partway ends with status 1 after the earlier lines have
    // been printed.
    for (const char* collection : {server::kHighScoreCollection, server::kRemoteRewardCollection}) {
        std::optional<std::vector<server::DocumentRecord>> docs =
            store->ListDocuments(collection, u.id, &error);
        if (!docs) {
            std::fprintf(stderr, "mergeverse-server: cannot read %s: %s\n", collection,
                         error.c_str());
            return 1;
        }
        for (const server::DocumentRecord& d : *docs)
            std::printf("  %s/%s (version %lld): %s\n", collection, d.key.c_str(),
                        static_cast<long long>(d.version), d.body.c_str());
    }
    return 0;
}

// Adds gems by reading the waiting reward, raising it and writing it back on condition that its
// version has not changed. The condition keeps a grant from overwriting what someone else wrote in
// between; after a clash the loop reads again and adds to the new amount.
int GrantReward(const std::string& address, const std::string& shortId, int64_t gems) {
    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    std::string error;
    std::optional<FoundPlayer> found = FindPlayer(*store, shortId, &error);
    if (!found) {
        std::fprintf(stderr, "mergeverse-server: %s\n", error.c_str());
        return 1;
    }
    // A reward not yet collected grows; a game collecting it meanwhile
    // makes the version differ, and the grant is tried again on what is left.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Built afresh in each attempt, since the body and the expected version both depend on
        // what was just read.
        server::DocumentWrite w;
        w.document.collection = server::kRemoteRewardCollection;
        w.document.key = found->gameShortId;
        w.document.owner = found->user.id;
        w.document.readPermission = server::Permission::Owner;
        w.document.writePermission = server::Permission::None;
        nlohmann::json fields = nlohmann::json::object();
        std::optional<server::DocumentRecord> waiting =
            store->GetDocument(w.document.collection, w.document.key, &error);
        // No document and no error means that no reward is waiting, which is fine; no document
        // with an error means the store failed.
        if (!waiting && !error.empty()) break;
        // Version 0 stands for a document that does not exist yet, so if another grant creates it
        // first this write does not apply, and the next attempt adds to that amount.
        w.expectedVersion = waiting ? waiting->version : 0;
        if (waiting) {
            // A body that is not a JSON object is replaced by an empty one and counts as 0 gems.
            // In a good body the other members are kept, because just Gem is set below.
            fields = nlohmann::json::parse(waiting->body, nullptr, false);
            if (!fields.is_object()) fields = nlohmann::json::object();
        }
        // With 50 gems waiting and 30 granted, total is 80 and replaces the 50. A Gem that is
        // missing or not a whole number adds nothing.
        int64_t total = gems;
        if (fields.contains("Gem") && fields["Gem"].is_number_integer())
            total += fields["Gem"].get<int64_t>();
        // The limit is the largest 32-bit signed number. The sum is made in 64 bits so that it can
        // be compared at all: 2147483600 waiting plus 100 gives 2147483700, which is refused with
        // nothing written.
        if (total > 2147483647) {
            std::fprintf(stderr, "mergeverse-server: the waiting reward would exceed %d gems\n",
                         2147483647);
            return 1;
        }
        fields["Gem"] = total;
        w.document.body = fields.dump();
        server::WriteResult result = store->ApplyWrites({w}, std::time(nullptr), &error);
        if (result.outcome == server::WriteResult::Outcome::Applied) {
            std::printf("Granted %lld gems to player %s (waiting now: %lld gems, %s/%s)\n",
                        static_cast<long long>(gems), found->gameShortId.c_str(),
                        static_cast<long long>(total), server::kRemoteRewardCollection,
                        found->gameShortId.c_str());
            return 0;
        }
        // Failed means the store itself gave up, so trying again is pointless. An outcome that is
        // neither this nor Applied goes round again, up to five attempts in total.
        if (result.outcome == server::WriteResult::Outcome::Failed) break;
    }
    // An empty error tells that the attempts ran out and not that the store failed.
    std::fprintf(stderr, "mergeverse-server: cannot grant the reward: %s\n",
                 error.empty() ? "the reward kept changing" : error.c_str());
    return 1;
}

// The configuration players run: the published production text, or the
// shipped one until something is published.
std::unique_ptr<game::Config> PlayersConfig(server::Store& store) {
    server::ConfigService config(store, std::string(mv_assets::DefaultConfigText()));
    std::string error;
    std::optional<server::ConfigRecord> current =
        config.Current(server::kProductionChannel, &error);
    const std::string text = current ? current->text : std::string(mv_assets::DefaultConfigText());
    std::unique_ptr<game::Config> read;
    // Reads the text with the same check Publish uses, as the production build would and without
    // printing its lines. The result stays null when no configuration could be read from the text,
    // and VerifyScores tests for that.
    configcheck::CheckConfigText(text, false, mv_build::kAppVersion, nullptr, &read);
    return read;
}

int VerifyScores(const std::string& address, int64_t every) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    // Blocked only for repeated runs: a signal that comes during a run then stays pending until
    // sigtimedwait below takes it, so the run is finished first. A single run keeps the default
    // handling and ends at once on a signal. This comes before the store is opened, so threads
    // started later inherit the mask.
    if (every > 0) pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    for (;;) {
        // Read again for each run, so a text published meanwhile is used from the next run on
        // without a restart.
        std::unique_ptr<game::Config> config = PlayersConfig(*store);
        if (!config) {
            LogLine("verify-scores: the players' configuration does not read");
            return 1;
        }
        // The steady clock does not jump when the system time is set, so the duration logged stays
        // true.
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        std::optional<scoreverifier::VerifyReport> report =
            scoreverifier::VerifyScores(*store, *config, std::time(nullptr), LogLine, &error);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!report) {
            LogLine("verify-scores: the store failed: " + error);
            // A single run reports the failure through its status. A repeated one has logged it
            // and tries again after the wait, so a store that is away for a while does not end the
            // verifier.
            if (every == 0) return 1;
        } else {
            char line[256];
            std::snprintf(line, sizeof line,
                          "verify-scores: %zu scores, %zu verified, %zu unverified, %zu written"
                          " (%zu changed by players meanwhile, left for the next run) in %.2f s",
                          report->documents, report->verified, report->unverified, report->written,
                          report->skipped, seconds);
            LogLine(line);
        }
        if (every == 0) return 0;
        // The wait starts after the run: with 60 seconds and a run of 5, runs begin 65 seconds
        // apart.
        timespec wait{static_cast<time_t>(every), 0};
        // A positive result is the number of the signal taken. When the time runs out the call
        // returns -1 and the loop starts the next run.
        if (sigtimedwait(&stopSignals, nullptr, &wait) > 0) {
            LogLine("verify-scores: stopped");
            return 0;
        }
    }
}

// Prints ranks as stored and computes none, so scores sent since the last verifier run are not
// placed yet. A level of 0 means all players.
int ShowLeaderboard(const std::string& address, int32_t level, int64_t limit) {
    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    server::ScoreQuery query;
    query.limit = limit;
    if (level > 0) {
        // The level is compared as a double, the type the query's filters take. Sorting then goes
        // by LevelRank, the rank within that level, where the list of all players uses GlobalRank.
        query.filters.push_back(
            {server::ScoreColumn::PlayerLevel, server::Comparison::Equal, double(level)});
        query.orderBy.push_back({server::ScoreColumn::LevelRank, false});
    } else {
        query.orderBy.push_back({server::ScoreColumn::GlobalRank, false});
    }
    std::string error;
    std::optional<std::vector<server::DocumentRecord>> docs =
        store->QueryRankedScores(query, &error);
    if (!docs) {
        std::fprintf(stderr, "mergeverse-server: cannot read the scores: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s, %zu ranked scores shown\n",
                level > 0 ? ("Level " + std::to_string(level)).c_str() : "All players",
                docs->size());
    std::printf("%6s  %-24s %5s %14s  %s\n", "Rank", "Name", "Level", "Score", "Player");
    for (const server::DocumentRecord& d : *docs) {
        game::HighScoreModelData s =
            game::HighScoreFromFields(nlohmann::json::parse(d.body, nullptr, false), d.key);
        // A player writes their own name: it reaches the terminal without
        // its control characters.
        for (char& c : s.PlayerName)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        // Takes the rank that the query sorted by, so the first column matches the order of the
        // rows.
        const int32_t rank = level > 0 ? s.LevelRank.value_or(0) : s.GlobalRank.value_or(0);
        // Shows the first eight characters of the player id to keep the row short; substr simply
        // gives the whole id when it is shorter.
        std::printf("%6d  %-24s %5d %14s  %s\n", rank, s.PlayerName.c_str(),
                    s.PlayerLevel.value_or(0),
                    (game::DoubleExtension::ToLetterSuffix(s.Score.value_or(0)) + "/s").c_str(),
                    s.PlayerId.substr(0, 8).c_str());
    }
    return 0;
}

// Sets things up in a fixed order: signal mask, store, services, port, then the waiter thread, and
// then Run, which holds this thread until the server stops. A failure up to Bind returns 1 before
// the waiter exists, so there is no thread to join on those paths.
int Serve(const std::string& address, const server::HttpServerOptions& options) {
    // Signals go to the one thread that waits for them, never to a worker in
    // the middle of a request; the mask is inherited by every thread made after.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not end the server.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<server::Store> store = OpenMigrated(address);
    if (!store) return 1;
    std::string error;
    const std::optional<int> schema = store->SchemaVersion(&error);
    server::ConfigService config(*store, std::string(mv_assets::DefaultConfigText()));
    // Declared after store and config, which it is built on, so it is destroyed before them.
    server::HttpServer http(config, *store, options, LogLine);
    // Bound before anything is logged as listening, so a port in use gives an error line and no
    // false start message. It also settles the port: with --port 0 the real number is known from
    // http.Port() afterwards.
    if (!http.Bind(&error)) {
        LogLine(error);
        return 1;
    }
    const bool tls = !options.certFile.empty();
    LogLine(std::string("mergeverse-server ") + mv_build::kAppVersion + ": store " + store->Kind() +
            " " + Describe(address) + " (schema " + std::to_string(schema.value_or(0)) + ")");
    // Logs what each channel serves at start. A publishedAt of 0 marks the text shipped with the
    // program, which is served until one is published.
    for (const char* channel : {server::kProductionChannel, server::kDeveloperChannel}) {
        std::optional<server::ConfigRecord> current = config.Current(channel, &error);
        const std::string& path = std::string(channel) == server::kProductionChannel
                                      ? options.configPath
                                      : options.developerConfigPath;
        if (current)
            LogLine(std::string(channel) + " config at " + path + ": version " +
                    std::to_string(current->version) +
                    (current->publishedAt == 0 ? " (the built-in text)" : "") + ", ETag " +
                    current->etag);
    }
    LogLine(std::string("listening on ") + (tls ? "https://" : "http://") + options.host + ":" +
            std::to_string(http.Port()));

    // Sleeps in sigwait until one of the blocked signals arrives, then asks the server to stop,
    // which lets Run return. An ordinary thread does this so that it can log and lock a mutex,
    // which a signal handler must not do.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Still 0 when sigwait failed, and then no signal was received to act on.
        if (signal == 0) return;
        LogLine(std::string("stopping on ") +
                (signal == SIGTERM  ? "SIGTERM"
                 : signal == SIGINT ? "SIGINT"
                                    : "SIGHUP") +
                "; answering the requests in flight");
        http.Stop();
    });
    const bool ran = http.Run();
    if (!ran) http.Stop();
    // Wake the waiter if the server ended on its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // Needed before returning: the waiter uses http and stopSignals by reference, and destroying a
    // std::thread that was not joined ends the program.
    waiter.join();
    LogLine(ran ? "stopped" : "the server stopped unexpectedly");
    return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            // The usage text is a printf format whose %s takes the default store path, so a
            // percent sign added to it has to be doubled.
            std::printf(kUsage, DefaultStore().c_str());
            return 0;
        }

    std::string command = "serve";
    size_t i = 0;
    // With no words, or with an option first, the command is serve. Otherwise the command's one or
    // two words become a single name, and i is left on the first argument after them: for config
    // publish --developer f the name is publish and i is 2.
    if (!args.empty() && !args[0].starts_with("--")) {
        command = args[0];
        i = 1;
        if (command == "config") {
            if (args.size() < 2 || args[1] != "publish")
                return BadArgs("config takes one command: publish");
            command = "publish";
            i = 2;
        } else if (command == "player") {
            if (args.size() < 2 || args[1] != "show")
                return BadArgs("player takes one command: show");
            command = "player show";
            i = 2;
        } else if (command == "reward") {
            if (args.size() < 2 || args[1] != "grant")
                return BadArgs("reward takes one command: grant");
            command = "reward grant";
            i = 2;
        } else if (command != "serve" && command != "verify-scores" && command != "leaderboard") {
            return BadArgs("unknown command '" + command + "'");
        }
    }

    const char* envStore = std::getenv("MERGEVERSE_SERVER_STORE");
    // The order is --store, then the environment, then the default path. An environment variable
    // set to nothing counts as not set.
    std::string store = envStore != nullptr && envStore[0] != 0 ? envStore : DefaultStore();
    server::HttpServerOptions options;
    bool developer = false;
    std::string file;
    std::string player;
    int64_t gems = 0;
    int64_t every = 0;
    int64_t level = 0;
    int64_t limit = 20;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves i onto it, so the loop does not read
        // it again as an option. It takes that word whatever it looks like, even with leading
        // dashes. At the end of the line it returns false and leaves the target as it was.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--store") {
            if (!value(&store)) return BadArgs("--store needs an address");
        } else if (command == "publish" && a == "--developer") {
            developer = true;
        } else if (command == "serve" && a == "--host") {
            if (!value(&options.host)) return BadArgs("--host needs an address");
        } else if (command == "serve" && a == "--port") {
            if (!value(&v)) return BadArgs("--port needs a number");
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // The first test catches text with no digits, the second anything left after the
            // number, so 80x is refused and not read as 80. The range test comes before the cast
            // to int.
            if (end == v.c_str() || *end != 0 || port < 0 || port > 65535)
                return BadArgs("--port takes 0 to 65535, not '" + v + "'");
            options.port = static_cast<int>(port);
        } else if (command == "serve" && (a == "--token-lifetime" || a == "--rate-per-user" ||
                                          a == "--rate-per-address" || a == "--threads")) {
            if (!value(&v)) return BadArgs(a + " needs a number");
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            // A lifetime or a thread count of 0 makes no sense, so those start at 1; for the two
            // rates 0 is accepted and means no limit.
            const long long least = a == "--token-lifetime" || a == "--threads" ? 1 : 0;
            // strtoll gives its largest value for a number too long to hold, and that lies above
            // the upper bound of 1LL << 40, so it is refused here as well.
            if (end == v.c_str() || *end != 0 || n < least || n > (1LL << 40))
                return BadArgs(a + " takes a whole number from " + std::to_string(least) +
                               ", not '" + v + "'");
            // Tested before the cast to int below. The rates are instead cut to 1LL << 30, which
            // is 1073741824 and fits an int, so a huge rate is lowered without an error.
            if (a == "--threads" && n > 4096) return BadArgs("--threads takes 1 to 4096");
            if (a == "--token-lifetime")
                options.tokenLifetimeSeconds = n;
            else if (a == "--threads")
                options.threads = static_cast<int>(n);
            else if (a == "--rate-per-user")
                options.requestsPerMinutePerUser = static_cast<int>(std::min(n, 1LL << 30));
            else
                options.requestsPerMinutePerAddress = static_cast<int>(std::min(n, 1LL << 30));
        } else if (command == "serve" && a == "--cert") {
            if (!value(&options.certFile)) return BadArgs("--cert needs a file");
        } else if (command == "serve" && a == "--key") {
            if (!value(&options.keyFile)) return BadArgs("--key needs a file");
        } else if (command == "serve" && a == "--config-path") {
            if (!value(&options.configPath) || !options.configPath.starts_with("/"))
                return BadArgs("--config-path needs a path starting with /");
        } else if (command == "serve" && a == "--developer-config-path") {
            if (!value(&options.developerConfigPath) ||
                !options.developerConfigPath.starts_with("/"))
                return BadArgs("--developer-config-path needs a path starting with /");
        } else if (command == "player show" && !a.starts_with("--") && player.empty()) {
            // Takes the first plain word; a second one no longer matches this branch and ends as
            // an unknown argument. The file of publish is taken the same way.
            player = a;
        } else if (command == "reward grant" && a == "--player") {
            if (!value(&player)) return BadArgs("--player needs a short id");
        } else if (command == "reward grant" && a == "--gems") {
            if (!value(&v)) return BadArgs("--gems needs a number");
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            // At least 1, so that a gems of 0 after the loop can mean that the option was not
            // given.
            if (end == v.c_str() || *end != 0 || n < 1 || n > 2147483647)
                return BadArgs("--gems takes 1 to 2147483647, not '" + v + "'");
            gems = n;
        } else if ((command == "verify-scores" && a == "--every") ||
                   (command == "leaderboard" && (a == "--level" || a == "--limit"))) {
            if (!value(&v)) return BadArgs(a + " needs a number");
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            // Starting at 1 leaves 0 free for the defaults: every 0 is a single run, level 0 is
            // all players. The top of 1000000 also lets the level fit the int32_t it is cast to at
            // the call.
            const long long most = a == "--limit" ? 1000 : 1000000;
            if (end == v.c_str() || *end != 0 || n < 1 || n > most)
                return BadArgs(a + " takes 1 to " + std::to_string(most) + ", not '" + v + "'");
            (a == "--every" ? every : a == "--level" ? level : limit) = n;
        } else if (command == "publish" && !a.starts_with("--") && file.empty()) {
            file = a;
        } else {
            // Options are matched together with the command, so one that belongs to another
            // command ends here too, such as --port with leaderboard.
            return BadArgs("unknown argument '" + a + "' for " + command);
        }
    }
    // Reached once the whole line has been read without an error, so a mistake in the last word is
    // reported before a store is opened or created.
    if (command == "player show") {
        if (player.empty()) return BadArgs("player show needs a short id");
        return ShowPlayer(store, player);
    }
    if (command == "reward grant") {
        if (player.empty() || gems == 0) return BadArgs("reward grant needs --player and --gems");
        return GrantReward(store, player, gems);
    }
    if (command == "verify-scores") return VerifyScores(store, every);
    if (command == "leaderboard") return ShowLeaderboard(store, static_cast<int32_t>(level), limit);
    if (command == "publish") {
        if (file.empty()) return BadArgs("config publish needs a file");
        return Publish(store, file, developer);
    }
    // True when exactly one of the two is given. Serve relies on it: it looks at certFile alone to
    // tell whether it is serving HTTPS.
    if (options.certFile.empty() != options.keyFile.empty())
        return BadArgs("--cert and --key go together");
    return Serve(store, options);
}
