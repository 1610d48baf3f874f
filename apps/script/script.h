#pragma once
// The scripted-play language: one command a line, `#` starts a comment.
//
//     frames 120
//     seconds 2.5
//     tap StoreItem0/PurchaseButton
//     hold StoreItem0/PurchaseButton 3
//     drag 0 -200 TO 300 400 OVER 0.5
//     drag object(0) TO object(0,1) OVER 0.8
//     suspend
//     resume
//     clock +7200
//     expect PlayerData.Energy > 100
//     expect objects.count(0) >= 3
//     until tutorial.State == WaitForDrag   (frames until it holds, 10 minutes at most)
//     dump
//     screenshot shot.png
//     echo any text
//     ad nofill           (the simulated advert network: fill nofill loadfail fail closeearly)
//     ad show IdleIncome2x
//     ad watch            (or: ad skip)
//     dialog privacy      (or: dialog review)
//     gizmo buy Bumper at 100 200 turn 1
//     gizmo move 0 -50 300 turn -1
//     expect gizmo(0).Orientation == -1
//     power fire 0        (or: power skip 0 gems, power skip 0 video)
//     network real        (first, before any command: real time servers)
//     quit
//
// docs/scripting.md describes every command.

#include <optional>
#include <string>
#include <vector>

namespace script {

struct Command {
    enum class Kind {
        Frames,
        Seconds,
        Tap,
        Hold,
        Drag,
        Suspend,
        Resume,
        Quit,
        Clock,
        Expect,
        Until,
        Dump,
        Screenshot,
        Echo,
        Ad,
        Dialog,
        Gizmo,
        Power
    };
    Kind kind = Kind::Frames;
    int line = 0;                                  ///< 1-based line in the script
    std::string source;                            ///< the line as written, without its comment
    long long frames = 0;                          ///< frames
    double seconds = 0;                            ///< seconds, hold, drag duration, clock step
    std::string name;                              ///< tap/hold target, screenshot file, echo text
    float fromX = 0, fromY = 0, toX = 0, toY = 0;  ///< drag, canvas units
    /// A drag end at an object instead of a point: `object(ID)` or
    /// `object(ID,N)`, the N-th object of that kind (from 0); id -1: a point.
    struct ObjectRef {
        int id = -1;
        int index = 0;
    };
    ObjectRef fromObject, toObject;
    /// expect; ad: the action in `name`, the placement in `value`; power:
    /// the action in `name`, the slot in `frames`, how a skip pays in `value`
    std::string path, op, value;
    /// gizmo: `buy` or `move` in `name`, the kind's name in `value`, the
    /// placed gizmo's index (move), the point (universe units) and the turn,
    /// each when given.
    int index = 0;
    bool hasPoint = false;
    bool hasTurn = false;
    int turn = 0;
};

struct Script {
    std::vector<Command> commands;
    /// `network real` (before any command): ask the configured time servers
    /// instead of the script's own clock.
    bool realNetworkTime = false;
    /// `clock +S` lines before any other command: the run starts that much
    /// later than the last one ended (time away before the first resume).
    double clockAtStart = 0;
};

/// Parses a script. On the first bad line returns nullopt with `error` set to
/// "line N: what is wrong".
std::optional<Script> Parse(const std::string& text, std::string* error);

}  // namespace script
