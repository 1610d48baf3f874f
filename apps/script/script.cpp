/*
 * Turns the text of a play script into a list of Commands without touching a game. Parse cuts
 * comments, splits a line into words, picks a branch by the first word and checks the arguments
 * with the strict number helpers before it fills the Command's fields. A finished Command is
 * appended in script order, while `network` and a leading `clock` change the Script itself. The
 * first bad line ends the parse and drops what was read before it, so the caller gets a whole
 * script or an error.
 */
#include "apps/script/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "game/ads/ad_placement.h"
#include "game/gizmos/gizmo_type.h"

namespace script {
namespace {

// Runs of white space count as one break, so the result holds no empty words. Text that is all
// white space gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// True when the whole text is one finite number: "2.5" passes, "2.5s" leaves the `s` unread and
// fails. from_chars takes a leading minus but no plus, so the plus is stepped over by hand.
bool Number(const std::string& text, double* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // One sign at most: "+-60" is no number.
    if (begin != end && *begin == '+') ++begin;
    // `begin` has moved off text.data() if a plus was skipped, which makes a minus here a second
    // sign. In "-60" it has not moved, and the minus is left for from_chars.
    if (begin != end && (*begin == '+' || (*begin == '-' && begin != text.data()))) return false;
    auto [ptr, ec] = std::from_chars(begin, end, *out);
    // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test.
    return ec == std::errc() && ptr == end && std::isfinite(*out);
}

// A run longer than this is a typo, not a test: a day of frames, or of time.
constexpr long long kMaxFrames = 60LL * 86400;
constexpr double kMaxSeconds = 86400;
// The runner waits for game time an hour of frames at most.
constexpr double kMaxGameSeconds = 3600;

// Digits only: "1e3", "1.0" and counts that overflow are refused rather than
// read as something else.
bool Count(const std::string& text, long long max, long long* out) {
    // The first character must be a digit because from_chars would accept "-5"; this is what keeps
    // counts from going below zero. The cast is needed since isdigit is undefined for negative
    // char values.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    // `out` may already hold a number when this is false, for example one above `max`, so callers
    // must drop it on failure.
    return ec == std::errc() && ptr == text.data() + text.size() && *out <= max;
}

// Zero is a choice of the caller: `seconds 0` is a valid wait, but hold and drag refuse it because
// ScriptRunner::RealSeconds divides by the duration.
bool Duration(const std::string& text, bool zeroAllowed, double max, double* out) {
    return Number(text, out) && (zeroAllowed ? *out >= 0 : *out > 0) && *out <= max;
}

// Every character that splits words, so that a line that trims to nothing
// has no words either.
std::string Trim(const std::string& s) {
    // `b` and `e` are the first and last characters kept, so the length is e - b + 1: " ab " gives
    // 1 and 2, length 2.
    size_t b = s.find_first_not_of(" \t\r\v\f\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\v\f\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<Script> Parse(const std::string& text, std::string* error) {
    Script script;
    std::istringstream in(text);
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read when it is called.
    // `error` may be null.
    auto fail = [&](const std::string& why) -> std::optional<Script> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // getline cuts at the newline alone; the carriage return of a Windows line ending stays in
    // `raw` until Trim removes it.
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        std::string line = raw;
        // `echo` keeps its text whole; anywhere else `#` starts a comment.
        std::string trimmed = Trim(line);
        // rfind with position 0 is a prefix test. The second half asks for a space or the end
        // after the verb, so "echoes # x" still loses its comment while "echo a # b" keeps it.
        if (trimmed.rfind("echo", 0) != 0 ||
            (trimmed.size() > 4 && !std::isspace(static_cast<unsigned char>(trimmed[4])))) {
            size_t hash = line.find('#');
            if (hash != std::string::npos) line.resize(hash);
        }
        line = Trim(line);
        // Blank and comment-only lines stop here, which is why w[0] below is sure to exist.
        if (line.empty()) continue;
        std::vector<std::string> w = Words(line);
        Command c;
        c.line = lineNo;
        c.source = line;
        const std::string& verb = w[0];
        double number = 0;
        if (verb == "frames") {
            if (w.size() != 2 || !Count(w[1], kMaxFrames, &c.frames))
                return fail("frames takes a whole number of frames from 0 to " +
                            std::to_string(kMaxFrames) + ": frames N");
            c.kind = Command::Kind::Frames;
        } else if (verb == "seconds") {
            if (w.size() != 2 || !Duration(w[1], true, kMaxGameSeconds, &number))
                return fail("seconds takes a number of game seconds from 0 to 3600: seconds S");
            c.kind = Command::Kind::Seconds;
            c.seconds = number;
        } else if (verb == "tap") {
            if (w.size() != 2) return fail("tap takes one element name or path: tap NAME");
            c.kind = Command::Kind::Tap;
            c.name = w[1];
        } else if (verb == "hold") {
            if (w.size() != 3 || !Duration(w[2], false, kMaxSeconds, &number))
                return fail(
                    "hold takes an element and a number of seconds up to 86400: hold NAME SECONDS");
            c.kind = Command::Kind::Hold;
            c.name = w[1];
            c.seconds = number;
        } else if (verb == "drag") {
            // drag END TO END OVER SECONDS, an end being "X Y" or "object(ID[,N])".
            size_t at = 1;
            // Reads one end at word `at` and moves `at` past it: one word for an object, two for a
            // point. For an object x and y keep their defaults, and the runner looks up the place
            // later.
            auto end = [&](float& x, float& y, Command::ObjectRef& object) {
                if (at < w.size() && w[at].rfind("object(", 0) == 0 && w[at].back() == ')') {
                    // "object(" is 7 characters and the bracket 1 more: "object(0,1)" has 11,
                    // leaving the 3 of "0,1". "object()" leaves an empty text, which Count
                    // refuses.
                    std::string inner = w[at].substr(7, w[at].size() - 8);
                    size_t comma = inner.find(',');
                    long long id = 0, index = 0;
                    // Without a comma, substr(0, npos) is the whole inner text. The INT32_MAX
                    // limit keeps the casts to int below in range.
                    if (!Count(inner.substr(0, comma), INT32_MAX, &id)) return false;
                    if (comma != std::string::npos &&
                        !Count(inner.substr(comma + 1), INT32_MAX, &index))
                        return false;
                    object.id = static_cast<int>(id);
                    object.index = static_cast<int>(index);
                    ++at;
                    return true;
                }
                double vx = 0, vy = 0;
                if (at + 1 >= w.size() || !Number(w[at], &vx) || !Number(w[at + 1], &vy))
                    return false;
                x = static_cast<float>(vx);
                y = static_cast<float>(vy);
                at += 2;
                return true;
            };
            double over = 0;
            // The order matters, as the parts move `at` along. For "drag 0 -200 TO 300 400 OVER
            // 0.5", 8 words, `at` goes 1, 3, 4, 6, and 6 + 2 == 8 proves that nothing follows the
            // duration.
            bool ok = end(c.fromX, c.fromY, c.fromObject) && at < w.size() && w[at++] == "TO" &&
                      end(c.toX, c.toY, c.toObject) && at + 2 == w.size() && w[at] == "OVER" &&
                      Duration(w[at + 1], false, kMaxSeconds, &over);
            if (!ok)
                return fail(
                    "drag takes two ends and a duration up to 86400 seconds: drag X Y TO X Y OVER "
                    "SECONDS (an end may be object(ID) or object(ID,N))");
            c.kind = Command::Kind::Drag;
            c.seconds = over;
        } else if (verb == "suspend" || verb == "resume" || verb == "quit" || verb == "dump") {
            if (w.size() != 1) return fail(verb + " takes nothing after it");
            c.kind = verb == "suspend"  ? Command::Kind::Suspend
                     : verb == "resume" ? Command::Kind::Resume
                     : verb == "quit"   ? Command::Kind::Quit
                                        : Command::Kind::Dump;
        } else if (verb == "clock") {
            // The plus sign is required, so "clock 60" is refused.
            if (w.size() != 2 || w[1].empty() || w[1][0] != '+' || !Number(w[1], &number) ||
                number < 0)
                return fail("clock takes a step forward in seconds: clock +SECONDS");
            // Leading clock lines add up, two of "clock +60" giving 120, and are not stored as
            // commands. A `network` line may therefore still follow them. Once a command is
            // stored, a clock line becomes a command of its own.
            if (script.commands.empty()) {
                script.clockAtStart += number;
                continue;
            }
            c.kind = Command::Kind::Clock;
            c.seconds = number;
        } else if (verb == "expect" || verb == "until") {
            static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
            // There is no upper limit because the value may be several words.
            if (w.size() < 4)
                return fail(verb + " takes a path, an operator and a value: " + verb +
                            " PATH OP VALUE");
            bool known = false;
            for (const char* op : ops) known = known || w[2] == op;
            if (!known) return fail("unknown operator '" + w[2] + "' (use == != < <= > >=)");
            c.kind = verb == "expect" ? Command::Kind::Expect : Command::Kind::Until;
            c.path = w[1];
            c.op = w[2];
            // The value is the rest of the line, so texts may hold spaces.
            size_t at = line.find(w[2], line.find(w[1]) + w[1].size()) + w[2].size();
            // Cut from the line rather than joined from the words, so double spaces inside the
            // value survive; just the ends are trimmed.
            c.value = Trim(line.substr(at));
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("screenshot takes a file name: screenshot FILE");
            c.kind = Command::Kind::Screenshot;
            c.name = w[1];
        } else if (verb == "network") {
            if (w.size() != 2 || (w[1] != "real" && w[1] != "fake"))
                return fail("network takes real or fake: network real");
            if (!script.commands.empty())
                return fail("network must come before every other command");
            script.realNetworkTime = w[1] == "real";
            continue;
        } else if (verb == "ad") {
            static const char* const actions[] = {"fill",       "nofill", "loadfail", "fail",
                                                  "closeearly", "show",   "watch",    "skip"};
            bool known = false;
            // The size test comes first because a bare `ad` has no w[1]. `known` then guards the
            // reads of w[1] in the next condition.
            for (const char* a : actions) known = known || (w.size() >= 2 && w[1] == a);
            // `show` and a third word must come together: "ad show" and "ad fill X" both fail. The
            // last test catches "ad fill X Y", where neither side of the comparison holds.
            if (!known || (w[1] == "show") != (w.size() == 3) || w.size() > 3)
                return fail(
                    "ad takes fill, nofill, loadfail, fail, closeearly, watch, skip or show "
                    "PLACEMENT");
            // ScriptRunner::Ad uses the parsed placement without testing it, so a bad name has to
            // be refused here.
            if (w.size() == 3 && !game::DescribeEnum<game::AdPlacement>().Parse(w[2]))
                return fail("no advert placement is named '" + w[2] + "' (IdleIncome2x, ...)");
            c.kind = Command::Kind::Ad;
            c.name = w[1];
            if (w.size() == 3) c.value = w[2];
        } else if (verb == "dialog") {
            if (w.size() != 2 || (w[1] != "privacy" && w[1] != "review"))
                return fail("dialog takes privacy or review: dialog privacy");
            c.kind = Command::Kind::Dialog;
            c.name = w[1];
        } else if (verb == "gizmo") {
            // gizmo buy KIND [at X Y] [turn N] | gizmo move INDEX X Y [turn N]
            const char* usage = "gizmo takes buy KIND [at X Y] [turn N] or move INDEX X Y [turn N]";
            if (w.size() < 3 || (w[1] != "buy" && w[1] != "move")) return fail(usage);
            c.kind = Command::Kind::Gizmo;
            c.name = w[1];
            size_t at = 3;
            if (w[1] == "buy") {
                auto kind = game::DescribeEnum<game::GizmoType>().Parse(w[2]);  // names only
                const game::EnumDesc& kinds = game::DescribeEnum<game::GizmoType>();
                // Refuses the zero value, and insists on the enum's own spelling of the name
                // whatever else Parse may accept.
                if (!kind || *kind == 0 || kinds.NameOf(*kind) != w[2])
                    return fail("no gizmo kind is named '" + w[2] + "' (Bumper, Lazer, ...)");
                c.value = w[2];
            } else {
                long long index = 0;
                if (!Count(w[2], INT32_MAX, &index)) return fail(usage);
                c.index = static_cast<int>(index);
            }
            // Does not move `at`; the callers add 2 for a bare point and 3 when the word `at`
            // stands before it.
            auto point = [&](size_t i) {
                double x = 0, y = 0;
                if (i + 1 >= w.size() || !Number(w[i], &x) || !Number(w[i + 1], &y)) return false;
                c.hasPoint = true;
                c.fromX = static_cast<float>(x);
                c.fromY = static_cast<float>(y);
                return true;
            };
            if (w[1] == "move") {
                if (!point(at)) return fail(usage);
                at += 2;
            } else if (at < w.size() && w[at] == "at") {
                if (!point(at + 1)) return fail(usage);
                at += 3;
            }
            if (at < w.size() && w[at] == "turn") {
                double turn = 0;
                // Read with Number, since Count refuses a minus sign; comparing with floor then
                // rules out fractions such as 1.5.
                if (at + 1 >= w.size() || !Number(w[at + 1], &turn) || turn != std::floor(turn) ||
                    std::fabs(turn) > 3)
                    return fail("turn takes a whole number of quarter turns from -3 to 3");
                c.hasTurn = true;
                c.turn = static_cast<int>(turn);
                at += 2;
            }
            // Leftover words are an error, which also fixes the order: "turn 1 at 0 0" stops after
            // the turn with words to spare.
            if (at != w.size()) return fail(usage);
        } else if (verb == "power") {
            long long slot = 0;
            // The size is tested before the words are read, so w[1] and w[3] exist where they are
            // used.
            const bool fire = w.size() == 3 && w[1] == "fire";
            const bool skip =
                w.size() == 4 && w[1] == "skip" && (w[3] == "gems" || w[3] == "video");
            if ((!fire && !skip) || !Count(w[2], 2, &slot))
                return fail(
                    "power takes fire SLOT or skip SLOT gems|video, SLOT 0 to 2: power fire 0");
            c.kind = Command::Kind::Power;
            c.name = w[1];
            // The slot travels in `frames`, where ScriptRunner::Power reads it back.
            c.frames = slot;
            if (skip) c.value = w[3];
        } else if (verb == "echo") {
            c.kind = Command::Kind::Echo;
            // A bare `echo` is exactly 4 characters, so substr(4) is empty and the runner prints
            // an empty line.
            c.name = Trim(line.substr(4));
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands.push_back(std::move(c));
    }
    // Text with nothing but blanks and comments is a valid script with no commands.
    return script;
}

}  // namespace script
