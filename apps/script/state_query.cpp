/*
 * Turns a dotted path into one typed value read from the running game, and compares such a value
 * with text written in a script. Get splits the path, picks a branch by its first part, and either
 * computes the answer from a live manager or passes a record and its descriptor to Walk, which
 * follows the remaining parts by field name. Answers are copied into a Value, so nothing returned
 * points back into the game or a temporary snapshot. A Value without a kind set is Missing; the
 * error string tells a bad path from something that is simply not there.
 */
#include "apps/script/state_query.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/numbers/number_text.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_manager.h"
#include "game/store/object_store_manager.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/util/record_descriptor.h"

namespace script {
namespace {

// Splits at each dot, including one inside parentheses. The result has at least one part even for
// an empty path, so Get may read parts[0] unchecked. "store(12).State" gives "store(12)" and
// "State".
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        // With no dot left, npos - start is still larger than the remaining text, so substr clamps
        // it and takes the rest.
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// "name(12)" -> name, 12.
bool Call(const std::string& part, const std::string& name, long long* argument) {
    // rfind with position 0 is a starts-with test. Once it passes, the part holds at least the
    // name and "(", so back() is valid; the ")" test then guarantees the two characters that the
    // length below subtracts.
    if (part.rfind(name + "(", 0) != 0 || part.back() != ')') return false;
    std::string inner = part.substr(name.size() + 1, part.size() - name.size() - 2);
    auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), *argument);
    // The whole inside must be one integer: "count()", "count(12x)" and a number too big for long
    // long are refused, while a negative one passes and is left to the caller's range check. After
    // "12x" the argument has already been set to 12, so use it only when this returns true.
    return ec == std::errc() && ptr == inner.data() + inner.size();
}

// "name(Bumper)" -> name, "Bumper".
bool CallText(const std::string& part, const std::string& name, std::string* argument) {
    // Same shape test as Call, but whatever stands between the parentheses is accepted, even
    // nothing; callers look the name up themselves.
    if (part.rfind(name + "(", 0) != 0 || part.back() != ')') return false;
    *argument = part.substr(name.size() + 1, part.size() - name.size() - 2);
    return true;
}

// Leaves text empty, which marks a plain number. Callers with an enumeration fill in text
// afterwards, and Show and Compare then use the name too.
Value Number(double v) {
    Value value;
    value.kind = Value::Kind::Number;
    value.number = v;
    return value;
}

// Resolves parts[at] in the record that desc describes and recurses for nested records. The record
// is untyped, so desc must describe exactly the type that record points to, or the casts below
// read the wrong memory. For "PlayerData.Stats.ObjectsMerged" Get starts at 1, "Stats" recurses
// with 2, and "ObjectsMerged" is read as the value.
Value Walk(const game::RecordDesc& desc, const void* record, const std::vector<std::string>& parts,
           size_t at, const std::string& path, std::string* error) {
    if (at >= parts.size()) {
        if (error) *error = path + " names a record, not a value";
        return {};
    }
    const game::FieldDesc* f = desc.Find(parts[at]);
    if (f == nullptr) {
        if (error) *error = path + ": " + std::string(desc.typeName) + " has no field " + parts[at];
        return {};
    }
    const void* p = f->Get(record);
    bool last = at + 1 == parts.size();
    // Handled before the check on leftover parts, because a record is the one kind that may have
    // more fields after it. A path that stops here recurses past the end and gets the "names a
    // record" error.
    if (f->kind == game::FieldKind::Record) return Walk(*f->record, p, parts, at + 1, path, error);
    bool isList = f->kind == game::FieldKind::Int32List || f->kind == game::FieldKind::FloatList ||
                  f->kind == game::FieldKind::StringList || f->kind == game::FieldKind::EnumList ||
                  f->kind == game::FieldKind::RecordList;
    if (isList) {
        // "count" must be the final part, so neither a bare list name nor anything after ".count"
        // is answered.
        if (at + 2 == parts.size() && parts[at + 1] == "count")
            return Number(static_cast<double>(f->list.size(p)));
        if (error) *error = path + ": a list answers only .count";
        return {};
    }
    if (!last) {
        if (error) *error = path + ": " + parts[at] + " is a value, not a record";
        return {};
    }
    Value v;
    switch (f->kind) {
        case game::FieldKind::Int32:
            return Number(*static_cast<const int32_t*>(p));
        case game::FieldKind::Float:
            // The float is widened to double without rounding, so a stored 0.1f reads as about
            // 0.10000000149.
            return Number(*static_cast<const float*>(p));
        case game::FieldKind::Double:
            return Number(*static_cast<const double*>(p));
        case game::FieldKind::Bool:
            v.kind = Value::Kind::Bool;
            v.flag = *static_cast<const bool*>(p);
            return v;
        case game::FieldKind::String:
            v.kind = Value::Kind::Text;
            v.text = *static_cast<const std::string*>(p);
            return v;
        // Carries both number and name, so a script can compare with either and Show can print
        // both.
        case game::FieldKind::Enum: {
            int32_t n = game::GetEnumValue(p);
            v = Number(n);
            v.text = f->enumDesc->NameOf(n);
            return v;
        }
        default:
            if (error) *error = path + ": that kind of field cannot be compared";
            return {};
    }
}

}  // namespace

// A number with a name prints as the name followed by the number in parentheses; texts are quoted
// so that they stand apart from names and from "(nothing)".
std::string Value::Show() const {
    switch (kind) {
        case Kind::Number:
            return text.empty() ? game::FormatGeneral(number)
                                : text + " (" + game::FormatGeneral(number) + ")";
        case Kind::Bool:
            return flag ? "true" : "false";
        case Kind::Text:
            return "\"" + text + "\"";
        case Kind::Missing:
            return "(nothing)";
    }
    return "";
}

// Tries the roots in turn. A branch that does not recognise the rest of its path falls through to
// the "unknown path" error at the end. The error string is written on failure and not cleared on
// success, so pass one that is empty; null is accepted and drops the message.
Value StateQuery::Get(const std::string& path, std::string* error) const {
    std::vector<std::string> parts = Split(path);
    const std::string& root = parts[0];
    // Taken before the root is known, so each query makes a snapshot, even one about clocks. Walk
    // reads from this local copy and copies the value out before it goes away.
    game::GameStateData snapshot = game_.PersistenceManager->SaveManager->Snapshot();
    long long id = 0;
    if (root == "PlayerData")
        return Walk(game::PlayerPropertiesData::Describe(), &snapshot.PlayerData, parts, 1, path,
                    error);
    if (root == "config")
        return Walk(game::Config::Describe(), game_.Config, parts, 1, path, error);
    if (root == "objects" && parts.size() == 2) {
        if (parts[1] == "count")
            return Number(static_cast<double>(snapshot.MergeableObjects.size()));
        // Counts by scanning the snapshot; an id with no objects gives the number 0, not Missing.
        if (Call(parts[1], "count", &id)) {
            size_t n = 0;
            for (const auto& o : snapshot.MergeableObjects) n += o.Id == id ? 1 : 0;
            return Number(static_cast<double>(n));
        }
    }
    if (parts.size() >= 2 && Call(root, "store", &id)) {
        // The live store, not the save: a save leaves out the locked cards
        // above the highest kind unlocked, and those are what a script checks
        // before an unlock.
        const game::StoreItemStateData* entry = nullptr;
        // The range is checked before narrowing: an id such as 4294967297 would otherwise turn
        // into 1 and answer for another object's entry.
        if (game_.ObjectStoreManager != nullptr && id >= INT32_MIN && id <= INT32_MAX)
            entry = game_.ObjectStoreManager->GetStoreData(static_cast<int32_t>(id));
        if (entry != nullptr)
            return Walk(game::StoreItemStateData::Describe(), entry, parts, 1, path, error);
        return {};  // no store entry for that id: Missing, not an error
    }
    if (root == "gizmos" && parts.size() == 2 && game_.GizmoManager != nullptr) {
        const std::vector<game::Gizmo*>& placed = game_.GizmoManager->AllGizmos;
        if (parts[1] == "count") return Number(static_cast<double>(placed.size()));
        std::string kind;
        // A misspelt kind is an error rather than a count of 0, so a typing mistake cannot pass
        // for an empty universe.
        if (CallText(parts[1], "count", &kind)) {
            auto type = game::EnumParse<game::GizmoType>(kind);
            if (!type) {
                if (error) *error = path + ": no gizmo kind is named " + kind;
                return {};
            }
            return Number(
                static_cast<double>(game_.GizmoManager->GetGizmosInUniverse(*type).size()));
        }
    }
    if (parts.size() == 2 && Call(root, "gizmo", &id) && game_.GizmoManager != nullptr) {
        const std::vector<game::Gizmo*>& placed = game_.GizmoManager->AllGizmos;
        // The index counts from 0 into AllGizmos. One outside the list is Missing without an
        // error, so a script can test for absence with "none".
        if (id < 0 || static_cast<size_t>(id) >= placed.size()) return {};  // none placed there
        const game::Gizmo& gizmo = *placed[static_cast<size_t>(id)];
        const std::string& field = parts[1];
        Value v;
        // These names are answered before the saved record is consulted, so they win over any
        // record field of the same name.
        if (field == "State") {
            v = Number(static_cast<double>(gizmo.State()));
            v.text = game::EnumName(gizmo.State());
            return v;
        }
        // The level is looked up by the gizmo's type in the collection, so two placed gizmos of
        // one kind report the same level.
        if (field == "Level")
            return Number(game_.GizmoCollectionManager->GetStateData(gizmo.Type()).Level);
        if (field == "X") return Number(gizmo.RelativePosition().x);
        if (field == "Y") return Number(gizmo.RelativePosition().y);
        // The rest are the saved record's fields (Type, Orientation, CreationTime, ...).
        game::GizmoStateData record = gizmo.GetStateData();
        return Walk(game::GizmoStateData::Describe(), &record, parts, 1, path, error);
    }
    std::string kindName;
    if (parts.size() == 2 && CallText(root, "collection", &kindName) &&
        game_.GizmoCollectionManager != nullptr) {
        auto type = game::EnumParse<game::GizmoType>(kindName);
        if (!type) {
            if (error) *error = path + ": no gizmo kind is named " + kindName;
            return {};
        }
        // Read without making the record a first question would make, so
        // that looking changes nothing in the save.
        game::GizmoCollectionStateData record;
        // Stands in when the collection has no record of this kind, or no list at all: the answer
        // is then that of a level 1 record of the kind.
        record.GizmoType = *type;
        record.Level = 1;
        if (const auto* list = game_.GizmoCollectionManager->CollectionData)
            for (const auto& r : *list)
                if (r.GizmoType == *type) {
                    record = r;
                    break;
                }
        // Worked out by the manager from the record, not read as a field, so it must be caught
        // before Walk.
        if (parts[1] == "IsUnlocked") {
            Value v;
            v.kind = Value::Kind::Bool;
            v.flag = game_.GizmoCollectionManager->IsUnlocked(record);
            return v;
        }
        return Walk(game::GizmoCollectionStateData::Describe(), &record, parts, 1, path, error);
    }
    if (parts.size() >= 2 && Call(root, "power", &id)) {
        // A slot of the Powers tab, 0 to 2: its record's fields, and short
        // names for what a script asks most.
        const game::PowerManager* powers = game_.PowerManager;
        // Unlike gizmo(N), a slot number out of range is an error here. The size is cast to long
        // long so that the comparison stays signed.
        if (powers == nullptr || id < 0 ||
            id >= static_cast<long long>(powers->PowerListItems.size())) {
            if (error) *error = "there is no power slot " + std::to_string(id);
            return {};
        }
        const game::PowerListItem& slot = *powers->PowerListItems[static_cast<size_t>(id)];
        const game::PowerStateData* record = slot.StateData;
        // A slot that exists but has no record is Missing without an error.
        if (record == nullptr) return {};
        if (parts.size() == 2 && parts[1] == "Remaining") return Number(slot.StateTimeRemaining());
        if (parts.size() == 2 && parts[1] == "GemCost") return Number(slot.GetOfferGemCost());
        // Short names are rewritten into full field paths for Walk: "power(0).Type" becomes
        // power(0), PowerConfig, Type. Walk starts at index 1, so the first element merely keeps
        // the positions right. Longer paths go through unchanged.
        std::vector<std::string> full = parts;
        if (parts.size() == 2 && parts[1] == "State") full = {root, "PowerState"};
        if (parts.size() == 2 && (parts[1] == "Type" || parts[1] == "Name"))
            full = {root, "PowerConfig", parts[1]};
        return Walk(game::PowerStateData::Describe(), record, full, 1, path, error);
    }
    if (root == "powers" && parts.size() == 2) {
        const game::PowerManager& powers = *game_.PowerManager;
        if (parts[1] == "IncomeMultiplier") return Number(powers.IncomeMultiplier);
        if (parts[1] == "ready") return Number(powers.ReadySlotCount());
        // "active(" is 7 characters and the closing parenthesis is one more, hence 7 and size - 8:
        // "active(IncomeMultiply)" has 22 characters and yields the 14 in between.
        if (parts[1].rfind("active(", 0) == 0 && parts[1].back() == ')') {
            const std::string type = parts[1].substr(7, parts[1].size() - 8);
            if (auto t = game::DescribeEnum<game::PowerType>().Parse(type))
                return Number(powers.powerCount.Get(static_cast<game::PowerType>(*t)));
            if (error) *error = "no power type is named '" + type + "' (IncomeMultiply, ...)";
            return {};
        }
    }
    if (root == "energy" && parts.size() == 2 && game_.EnergyBreakdown != nullptr) {
        const game::EnergyBreakdown& breakdown = *game_.EnergyBreakdown;
        if (parts[1] == "total") return Number(breakdown.RunTotal());
        std::string name;
        if (CallText(parts[1], "source", &name)) {
            // A column's name without "energy_" (bounce_3, gizmo_Lazer,
            // powers, ...) or the save's key (b3, g5, p, ...).
            for (const game::EnergySource& s : game::EnergyBreakdown::AllSources(*game_.Config))
                if (game::EnergyBreakdown::ColumnName(s) == "energy_" + name)
                    return Number(breakdown.RunTotal(s));
            // Tried after the column names, so a name that fits both is taken as a column.
            if (auto source = game::EnergySource::FromKey(name))
                return Number(breakdown.RunTotal(*source));
            if (error) *error = path + ": no Energy source is named " + name;
            return {};
        }
    }
    if (root == "tutorial" && parts.size() == 2 && game_.TutorialManager != nullptr) {
        const game::TutorialManager& tutorial = *game_.TutorialManager;
        const std::string& field = parts[1];
        if (field == "State") {
            Value v = Number(static_cast<double>(tutorial.State()));
            v.text = game::EnumName(tutorial.State());
            return v;
        }
        auto text = [](const std::string& s) {
            Value v;
            v.kind = Value::Kind::Text;
            v.text = s;
            return v;
        };
        // Asks for active in the hierarchy, so an element under an inactive parent counts as
        // hidden even if it is active itself.
        auto shown = [](const engine::Component* element) {
            return element != nullptr && element->gameObject().activeInHierarchy();
        };
        if (field == "Dialog") {
            // The line of the state, whole, wherever it shows.
            if (shown(tutorial.TardigradeSpeechText) && !tutorial.tardigradeText.empty())
                return text(tutorial.tardigradeText);
            return text(shown(tutorial.NarratorText) ? tutorial.narratorText : "");
        }
        // Reads the text component itself, whereas Dialog reads the lines kept by the tutorial
        // manager.
        if (field == "Action")
            return text(shown(tutorial.ActionText) ? tutorial.ActionText->text : "");
        if (field == "Typing") {
            Value v;
            v.kind = Value::Kind::Bool;
            v.flag = tutorial.IsTyping();
            return v;
        }
        if (field == "Arrow") {
            // The name of what the arrow points at; none while it is hidden.
            const game::TutorialArrow* arrow = tutorial.TutorialArrow;
            // Missing rather than an empty text, so a script can write "== none" for a hidden
            // arrow or one without a target.
            if (arrow == nullptr || !arrow->IsShowing() || arrow->FollowTarget == nullptr)
                return {};
            return text(arrow->FollowTarget->gameObject().name);
        }
    }
    if (root == "time" && parts.size() == 2) {
        if (parts[1] == "trusted") return Number(game_.TimeManager->TrustedGameTimestamp());
        if (parts[1] == "network") return Number(game_.TimeManager->TrustedNetworkTimestamp());
        if (parts[1] == "scale") return Number(engine::Time::timeScale());
        if (parts[1] == "frame") return Number(engine::Time::frameCount());
    }
    // Also reached by known roots with an unknown second part, such as "objects.size", and by
    // those whose branch requires a manager that is null.
    if (error) *error = "unknown path " + path;
    return {};
}

// Uses the same Snapshot call as Get, so store entries that the save leaves out are absent here
// though store(ID) can read them.
std::string StateQuery::DumpJson() const {
    return game::ToJson(game_.PersistenceManager->SaveManager->Snapshot());
}

// The kind of the actual value decides how the expected text is read. False alone does not tell a
// failed comparison from an impossible one; error is set just for the latter.
bool Compare(const Value& actual, const std::string& op, const std::string& expected,
             std::string* error) {
    // Takes a three-way result: negative, zero or positive. Where only equality makes sense,
    // callers pass 0 for equal and 1 for different. An operator not listed is treated as ">=".
    auto result = [&](int c) {
        if (op == "==") return c == 0;
        if (op == "!=") return c != 0;
        if (op == "<") return c < 0;
        if (op == "<=") return c <= 0;
        if (op == ">") return c > 0;
        return c >= 0;
    };
    bool equality = op == "==" || op == "!=";
    std::string text = expected;
    // Strips one pair of quotes for any kind, so "5" in quotes still compares as a number and
    // "none" in quotes still means Missing.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    switch (actual.kind) {
        case Value::Kind::Missing:
            // Missing equals "none" and differs from anything else, so "!= 3" holds for it;
            // ordering operators give false without an error. A failed Get also returns Missing,
            // so its error has to be checked before comparing.
            return op == "==" ? text == "none" : op == "!=" && text != "none";
        case Value::Kind::Number: {
            double want = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
            // The number must use up the whole text, and the comparison is exact, without
            // tolerance. Text that is not a number goes on to the name test below.
            if (ec == std::errc() && ptr == text.data() + text.size())
                return result(actual.number < want ? -1 : actual.number > want ? 1 : 0);
            // An enumeration's name works with == and != alone; "<" with a name ends in the "not a
            // number" error.
            if (!actual.text.empty() && equality) return result(actual.text == text ? 0 : 1);
            if (error) *error = "'" + expected + "' is not a number";
            return false;
        }
        case Value::Kind::Bool:
            if (!equality || (text != "true" && text != "false")) {
                if (error) *error = "a yes/no value compares only with == or != true/false";
                return false;
            }
            return result(actual.flag == (text == "true") ? 0 : 1);
        case Value::Kind::Text:
            if (!equality) {
                if (error) *error = "a text compares only with == or !=";
                return false;
            }
            return result(actual.text == text ? 0 : 1);
    }
    return false;
}

}  // namespace script
