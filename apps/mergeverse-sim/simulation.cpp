/*
 * Plays the game headless on a simulated clock and records how far a player gets: rows over time,
 * milestones and a closing summary. RunSimulation gives one Run the options and the result to
 * fill; its Play loop starts the host at the first session and, between sessions, suspends the
 * game and moves the clock on. Within a session the strategy acts through Hands, which was given
 * Run::Frame as its way to advance the game, and Frame counts play, looks for milestones and
 * writes rows. Play time therefore comes from the frame count, while time since the install comes
 * from the simulated clock.
 */
#include "apps/mergeverse-sim/simulation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "apps/host/game_host.h"
#include "apps/script/script_clock.h"
#include "engine/engine.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/income_tracker.h"
#include "game/economy/prestige_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "platform/analytics_sink.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;
using PointerType = platform::PlatformEvent::Type;

constexpr int kFramesPerSecond = 60;
// 3600 frames: one CSV row for each minute of play, counted across sessions and not restarted by
// them.
constexpr int kFramesPerRow = 60 * kFramesPerSecond;
// The player looks at the game and acts twice a second.
constexpr int kDecisionFrames = kFramesPerSecond / 2;
// Milestones are looked for every half second of play, which bounds how late Frame notices one.
constexpr int kMilestoneFrames = 30;
constexpr double kDay = 86400;

// The simulation keeps no analytics: nobody reads them, and the file would
// cost a write per event.
class NoAnalytics final : public platform::AnalyticsSink {
public:
    void Submit(std::string) override {}
    uint64_t DroppedCount() const override { return 0; }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Nine significant digits keep large Energy values short by switching to an exponent, and keep
// fractions of a second in play times.
std::string Number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// Plays one run; the state of the run between frames.
class Run {
public:
    // Both arguments are kept as references, so the caller's options and result must outlive the
    // Run.
    Run(const RunOptions& options, RunResult& result) : options_(options), result_(result) {}

    bool Play(std::string* error);

private:
    // Creates the data folder, the clock and the host, in that order, with the clock `at` seconds
    // past its first reading.
    bool Start(double at, std::string* error);
    bool Frame();
    void Away(double until);
    void CheckMilestones();
    void Reached(const std::string& name);
    void WriteHeading();
    void WriteRow();
    void ShowProgress(bool last);
    // Simulated seconds since the game first started, including the time away; the hours before
    // the first session are not part of it.
    double Elapsed() const { return clock_->UtcNowSeconds() - installAt_; }

    const RunOptions& options_;
    RunResult& result_;
    // The host gets raw pointers to the clock, the time server and the analytics sink. Members are
    // destroyed in reverse order, so keeping these above host_ makes them outlive it.
    std::unique_ptr<script::ScriptClock> clock_;
    std::unique_ptr<script::FakeTimeServer> timeServer_;
    NoAnalytics analytics_;
    std::unique_ptr<host::GameHost> host_;
    // Not owned: it points into host_ and is invalid once the host is reset.
    game::Game* game_ = nullptr;
    std::ofstream csv_;
    /// The Energy sources' columns, fixed by the configuration the run started with.
    std::vector<game::EnergySource> energyColumns_;
    double installAt_ = 0;
    // Frames run through Frame() only. The frames that suspend, resume and quit the game call the
    // engine directly and are not counted as play.
    long long playFrames_ = 0;
    int day_ = 0;
    int session_ = 0;
    // The highest unlock already reported or held at the start, so that what a new game begins
    // with is no milestone.
    int32_t unlockedSeen_ = 0;
    bool mergeSeen_ = false;
    bool gizmoSeen_ = false;
    bool regenesisSeen_ = false;
    bool availableSeen_ = false;
    Clock::time_point wallStart_;
    Clock::time_point lastProgress_;
    // sessionWall_ sums the sessions that have ended; this marks the start of the part not yet
    // added to it.
    Clock::time_point sessionStartWall_;
    Clock::duration sessionWall_{};
};

bool Run::Start(double at, std::string* error) {
    const std::string dataDir = options_.outDir + "/game-data";
    std::error_code ec;
    // Every run starts as a new install, so an earlier run's data folder is
    // removed; a folder of that name that is not a game's is left alone.
    if (std::filesystem::exists(dataDir, ec)) {
        const bool empty =
            std::filesystem::is_directory(dataDir, ec) && std::filesystem::is_empty(dataDir, ec);
        // The settings file is the sign that a folder belongs to a game. An empty folder passes
        // without it, since nothing is lost by removing it.
        if (!empty && !platform::FileExists(host::GameHost::SettingsPath(dataDir))) {
            if (error)
                *error = dataDir + " is there and is not a game's data folder: not removing it";
            return false;
        }
        std::filesystem::remove_all(dataDir, ec);
        if (ec) {
            if (error) *error = "cannot remove the last run's " + dataDir + ": " + ec.message();
            return false;
        }
    }
    if (!platform::MakeDirectories(dataDir, error)) return false;
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The clock is built from the backend before the backend moves into the host. Moving the
    // unique_ptr hands over ownership but leaves the object at the same address.
    clock_ = std::make_unique<script::ScriptClock>(*backend, dataDir);
    clock_->Advance(at);
    timeServer_ = std::make_unique<script::FakeTimeServer>(*clock_);
    host::GameHostOptions o;
    o.dataDir = dataDir;
    o.seed = options_.seed;
    o.infoToStderr = false;
    o.configText = options_.configText;
    o.deviceClock = clock_.get();
    o.ntp = timeServer_.get();
    o.networkHttp = false;
    o.recordEveryFrame = false;
    o.desktopServices = false;
    o.analytics = &analytics_;
    std::string why;
    host_ = host::GameHost::Create(std::move(backend), o, &why);
    if (!host_) {
        if (error) *error = "the game cannot start: " + why;
        return false;
    }
    game_ = &host_->Start();
    // Read after the host has started, so milestones count from the first session: with a first
    // start at 8:00, elapsed time is zero at 8:00 and not at midnight.
    installAt_ = clock_->UtcNowSeconds();
    unlockedSeen_ = game_->PlayerData->HighestCurrentObjectIdUnlocked;
    return true;
}

// Advances the game by one frame and does the periodic work. A frame the engine refuses is not
// counted, and false tells the caller so.
bool Run::Frame() {
    if (!host_->Engine().RunFrame()) return false;
    ++playFrames_;
    if (playFrames_ % kMilestoneFrames == 0) CheckMilestones();
    if (playFrames_ % kFramesPerRow == 0) WriteRow();
    // 2048 frames are about 34 seconds of play. Testing the count first avoids reading the wall
    // clock on each frame; ShowProgress then limits itself by real time.
    if (options_.progress && playFrames_ % 2048 == 0) ShowProgress(false);
    return true;
}

// Takes an absolute clock reading, not a length. The game must handle Pause in a frame of its own
// before the clock jumps, and Unpause in one after it, so that the jump falls within the
// suspension.
void Run::Away(double until) {
    engine::Engine& engine = host_->Engine();
    engine.QueueEvent({PointerType::Pause});
    engine.RunFrame();
    const double now = clock_->UtcNowSeconds();
    // The clock only moves forward: if the last session already ran up to or past the next start,
    // there is no jump.
    if (until > now) clock_->Advance(until - now);
    engine.QueueEvent({PointerType::Unpause});
    engine.RunFrame();
}

void Run::Reached(const std::string& name) {
    // Both times are taken at the moment of the check. Frame 5400 gives 90 seconds of play,
    // whatever time away lies before it.
    result_.milestones.push_back(
        {name, static_cast<double>(playFrames_) / kFramesPerSecond, Elapsed()});
}

void Run::CheckMilestones() {
    const game::PlayerPropertiesData& p = *game_->PlayerData;
    if (!mergeSeen_ && p.Stats.ObjectsMerged >= 1) {
        mergeSeen_ = true;
        Reached("first merge");
    }
    // A Regenesis starts the chain again: only new heights count.
    while (unlockedSeen_ < p.HighestCurrentObjectIdUnlocked && !regenesisSeen_) {
        // Goes up one at a time, so that several unlocks between two checks each get a milestone:
        // from 3 to 5 reports unlock 4 and unlock 5 with the same times.
        ++unlockedSeen_;
        Reached("unlock " + std::to_string(unlockedSeen_));
    }
    if (!gizmoSeen_ && !game_->GizmoManager->AllGizmos.empty()) {
        gizmoSeen_ = true;
        Reached("first gizmo");
    }
    if (!availableSeen_ && game_->PrestigeManager->CanPrestige()) {
        availableSeen_ = true;
        Reached("Regenesis available");
    }
    // Tested after the unlocks, because setting the flag ends their loop for the rest of the run.
    if (!regenesisSeen_ && p.PrestigeCount >= 1) {
        regenesisSeen_ = true;
        Reached("first Regenesis");
    }
}

void Run::WriteRow() {
    const game::PlayerPropertiesData& p = *game_->PlayerData;
    const size_t gizmos = game_->GizmoManager->AllGizmos.size();
    // The order must match WriteHeading, and plot.cpp reads several of these columns by position.
    // Day and session are counted from 0 inside and from 1 in the file.
    csv_ << day_ + 1 << ',' << session_ + 1 << ',' << playFrames_ / kFramesPerSecond << ','
         << Number(game_->TimeManager->TrustedGameTimestamp()) << ',' << Number(p.Energy) << ','
         << Number(game_->IncomeTracker->RealtimeIncomeTracker.MovingAverage()) << ','
         << p.HighestCurrentObjectIdUnlocked << ',' << p.PrestigeCount << ',' << gizmos << ','
         << p.Stats.PowersActivated << ',' << game_->MergeableObjectManager->AllObjects.size()
         << ',' << p.Stats.ObjectsMerged;
    for (const game::EnergySource& source : energyColumns_)
        csv_ << ',' << Number(game_->EnergyBreakdown->RunTotal(source));
    csv_ << '\n';
}

void Run::WriteHeading() {
    csv_ << "day,session,play_seconds,trusted_time,energy,income_rate,highest_kind,"
            "prestige_count,gizmos,powers_used,objects,merges";
    // The list is taken once and reused by WriteRow, so the rows keep the same sources in the same
    // order as the heading.
    energyColumns_ = game::EnergyBreakdown::AllSources(*game_->Config);
    for (const game::EnergySource& source : energyColumns_)
        csv_ << ',' << game::EnergyBreakdown::ColumnName(source);
    csv_ << '\n';
}

// Redraws one stderr line in place by starting with a carriage return. The last call skips the
// time limit, shows a full bar and ends the line.
void Run::ShowProgress(bool last) {
    const Clock::time_point now = Clock::now();
    if (!last && now - lastProgress_ < std::chrono::milliseconds(250)) return;
    lastProgress_ = now;
    // The bar fills with the sessions played; the label is the calendar day.
    const double perDay = static_cast<double>(options_.schedule.SessionStarts().size());
    // With 3 days of 8 sessions, day_ 1 and session_ 4 give (8 + 4) / 24 = 0.5, so 15 of the 30
    // places are filled. Sessions under way add nothing until they end.
    const double done = last ? 1.0 : (day_ * perDay + session_) / (options_.days * perDay);
    const int width = 30;
    const int filled = std::min(width, static_cast<int>(done * width));
    const double wall = Seconds(sessionWall_ + (now - sessionStartWall_));
    const double speed = wall > 0 ? static_cast<double>(playFrames_) / kFramesPerSecond / wall : 0;
    std::fprintf(stderr, "\rday %d of %d [%s%s] %.0fx real time%s",
                 std::min(day_ + 1, options_.days), options_.days, std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), speed, last ? "\n" : "");
    std::fflush(stderr);
}

// Needs at least one day and one session start, because the closing steps use the host and the
// hands that the first session creates.
bool Run::Play(std::string* error) {
    wallStart_ = Clock::now();
    std::error_code ec;
    std::filesystem::create_directories(options_.outDir, ec);
    csv_.open(options_.outDir + "/sim.csv");
    if (!csv_) {
        if (error) *error = "cannot write " + options_.outDir + "/sim.csv";
        return false;
    }
    std::unique_ptr<Strategy> strategy = MakeStrategy(options_.strategy);
    const std::vector<double> starts = options_.schedule.SessionStarts();
    // Session lengths are counted in frames to keep the loop in whole numbers: 300 seconds are
    // 18000 frames.
    const long long sessionFrames =
        static_cast<long long>(std::llround(options_.schedule.sessionSeconds * kFramesPerSecond));
    std::unique_ptr<Hands> hands;
    for (day_ = 0; day_ < options_.days; ++day_) {
        for (session_ = 0; session_ < static_cast<int>(starts.size()); ++session_) {
            const double at = day_ * kDay + starts[static_cast<size_t>(session_)];
            // True for the first session only; later sessions resume the same game through Away.
            if (!host_) {
                if (!Start(at, error)) return false;
                if (energyColumns_.empty()) WriteHeading();
                hands =
                    std::make_unique<Hands>(*game_, host_->Engine(), [this] { return Frame(); });
                hands->Frames(1);  // the screen is laid out at the end of the first frame
            } else {
                // Start moves the clock by an offset, but Away wants an absolute reading, so the
                // clock's first reading is added to the same offset.
                Away(script::ScriptClock::kFirstStart + at);
            }
            sessionStartWall_ = Clock::now();
            CheckMilestones();
            // Counted from the current frame, so frames run before this point do not shorten the
            // session.
            const long long end = playFrames_ + sessionFrames;
            strategy->SessionStart(*hands);
            while (playFrames_ < end && !host_->Engine().HasQuit()) {
                // What the player is about to act on is seen first: a
                // Regenesis taken at once was still available.
                CheckMilestones();
                strategy->Decide(*hands);
                // The last wait is cut to what is left of the session. If Decide has itself played
                // up to or past the end, nothing is left to wait for and the loop ends.
                const long long wait = std::min<long long>(kDecisionFrames, end - playFrames_);
                if (wait > 0) hands->Frames(static_cast<int>(wait));
            }
            sessionWall_ += Clock::now() - sessionStartWall_;
            // Restarted at once, because ShowProgress adds the time since this mark to
            // sessionWall_; otherwise the final call would count the last session twice.
            sessionStartWall_ = Clock::now();
        }
    }
    if (options_.progress) ShowProgress(true);
    // The last session ends as closing the game does: it saves.
    engine::Engine& engine = host_->Engine();
    // A game that has already quit gets no second Quit event.
    if (!engine.HasQuit()) {
        engine.QueueEvent({PointerType::Quit});
        engine.RunFrame();
    }
    // The results are copied after the quit frame and before the host is reset, since p refers to
    // data inside the game.
    const game::PlayerPropertiesData& p = *game_->PlayerData;
    result_.playSeconds = static_cast<double>(playFrames_) / kFramesPerSecond;
    result_.frames = playFrames_;
    result_.hands = hands->Counts();
    result_.highestKind = p.HighestCurrentObjectIdUnlocked;
    result_.prestigeCount = p.PrestigeCount;
    result_.energy = p.Energy;
    result_.sessionWallSeconds = Seconds(sessionWall_);
    // Closing flushes the buffer, and the stream keeps earlier failures, so this one test covers
    // rows that failed to write at any time in the run.
    csv_.close();
    if (!csv_) {
        if (error) *error = "cannot write " + options_.outDir + "/sim.csv";
        return false;
    }
    // Taking the host down here, and not in the destructor, includes its shutdown in wallSeconds.
    host_.reset();
    result_.wallSeconds = Seconds(Clock::now() - wallStart_);
    return WriteMilestones(options_.outDir + "/milestones.tsv", result_.milestones, error);
}

}  // namespace

// The result is cleared first because milestones are appended to it. After a failure it may hold
// part of a run.
bool RunSimulation(const RunOptions& options, RunResult* result, std::string* error) {
    *result = {};
    Run run(options, *result);
    return run.Play(error);
}

bool WriteMilestones(const std::string& path, const std::vector<Milestone>& milestones,
                     std::string* error) {
    std::string text = "milestone\tplay_seconds\telapsed_seconds\n";
    for (const Milestone& m : milestones)
        text += m.name + "\t" + Number(m.playSeconds) + "\t" + Number(m.elapsedSeconds) + "\n";
    return platform::WriteFileAtomic(path, text, error);
}

// The list is cleared only once the file has been read; if a line is refused, the milestones
// before it stay in the list.
bool ReadMilestones(const std::string& path, std::vector<Milestone>* milestones,
                    std::string* error) {
    auto text = platform::ReadFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    milestones->clear();
    std::istringstream in(*text);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Milestone m;
        std::string play;
        std::string elapsed;
        // All three fields must be there, so a blank line is refused too. Tabs separate them
        // because names such as "first merge" hold blanks.
        if (!std::getline(fields, m.name, '\t') || !std::getline(fields, play, '\t') ||
            !std::getline(fields, elapsed, '\t')) {
            if (error) *error = path + ": a line does not read as a milestone: " + line;
            return false;
        }
        m.playSeconds = std::strtod(play.c_str(), nullptr);
        m.elapsedSeconds = std::strtod(elapsed.c_str(), nullptr);
        milestones->push_back(m);
    }
    return true;
}

std::string FormatSeconds(double seconds) {
    // Rounding comes before the choice of form, so 3599.6 reads 1:00:00 and not 60:00. Negative
    // input reads as 0:00. Other examples: 125 gives 2:05, and 93784 gives 1d 02:03:04.
    const long long s = std::llround(std::max(0.0, seconds));
    char buffer[48];
    if (s < 3600) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
    } else if (s < 86400) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lldd %02lld:%02lld:%02lld", s / 86400, s / 3600 % 24,
                      s / 60 % 60, s % 60);
    }
    return buffer;
}

std::string Summarize(const RunOptions& options, const RunResult& result) {
    std::ostringstream out;
    out << "Strategy " << options.strategy << ", seed " << options.seed << ", schedule "
        << options.schedule.Describe() << ", " << options.days << " days ("
        << FormatSeconds(result.playSeconds) << " of play)\n\n";
    out << "Milestone            Play time     Since install\n";
    for (const Milestone& m : result.milestones) {
        char line[128];
        std::snprintf(line, sizeof line, "%-20s %-13s %s\n", m.name.c_str(),
                      FormatSeconds(m.playSeconds).c_str(),
                      FormatSeconds(m.elapsedSeconds).c_str());
        out << line;
    }
    bool regenesis = false;
    // The text must match the name that CheckMilestones reports, or the summary adds a "not
    // reached" line to a run that got there.
    for (const Milestone& m : result.milestones) regenesis |= m.name == "first Regenesis";
    if (!regenesis) out << "first Regenesis      not reached\n";
    const HandCounts& h = result.hands;
    out << "\nAt the end: highest kind " << result.highestKind << ", Regenesis count "
        << result.prestigeCount << ", Energy " << Number(result.energy) << "\n";
    out << "The player: " << h.unlocks << " unlocks, " << h.purchases << " purchases, " << h.zaps
        << " zaps, " << h.promotions << " promotions, " << h.drags << " drags (" << h.missedDrags
        << " missed), " << h.idleClaims << " idle claims, " << h.bonusClaims << " free boosts\n";
    out << "Gizmos: " << h.gizmosBought << " bought, " << h.gizmoUpgrades
        << " upgrades; powers: " << h.powersFired << " fired, " << h.powerSkips << " free skips; "
        << h.regenesis << " Regenesis taken, " << h.levelUps
        << " level-ups accepted; crates: " << h.freeCrates << " free taken, " << h.cratesOpened
        << " opened\n";
    char speed[160];
    // Play seconds over wall seconds: 2400 seconds played in 4 give 600x. Without session wall
    // time the speed is shown as 0.
    std::snprintf(
        speed, sizeof speed,
        "Speed: %.0fx real time in sessions (%.1f s of wall time for %lld frames; "
        "%.1f s in all)\n",
        result.sessionWallSeconds > 0 ? result.playSeconds / result.sessionWallSeconds : 0.0,
        result.sessionWallSeconds, result.frames, result.wallSeconds);
    out << speed;
    return out.str();
}

}  // namespace sim
