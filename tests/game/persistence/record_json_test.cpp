/*
 * Pins down the JSON form of the save: its keys, types and order, and the exact values that come
 * back. The record descriptors drive it all, as FillDistinct and Layout walk the same field lists
 * to fill records and to print their layout. Round trips go through ToJson and FromJson and
 * compare both text and values. Further tests cover numbers at the edge of their type, members
 * that are missing or unknown, text that must be refused, and the number lists of
 * SerializationHelper.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "game/files/serialization_helper.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"

namespace {

// Gives every field of a record (and of its nested records and lists) its
// own non-default value, so a field that is lost or crossed shows.
void FillDistinct(const game::RecordDesc& desc, void* record, int& n) {
    // The counter n is passed by reference through every nested call, so numbering runs on across
    // records and list elements. Two records of the same type therefore get different values, and
    // mixing them up shows.
    for (const game::FieldDesc& f : desc.fields) {
        // Get yields the address of the field as a void pointer. The kind alone says what it
        // points to, so each cast below must match its case.
        void* p = f.Get(record);
        ++n;
        switch (f.kind) {
            // Negative, so a lost sign shows too. The first field numbered gives -1007.
            case game::FieldKind::Int32:
                *static_cast<int32_t*>(p) = -1000 * n - 7;
                break;
            case game::FieldKind::Float:
                *static_cast<float*>(p) = 0.1f * static_cast<float>(n) + 1e-3f;
                break;
            // A third of 1e10 has more digits than a float can hold, so a double that passed
            // through a float on the way would come back changed.
            case game::FieldKind::Double:
                *static_cast<double*>(p) = 1e10 / 3 + n;
                break;
            case game::FieldKind::Bool:
                *static_cast<bool*>(p) = true;
                break;
            // The quote and the line break need escaping in JSON, and the accented letter takes
            // two bytes in UTF-8.
            case game::FieldKind::String:
                *static_cast<std::string*>(p) = "t\"" + std::to_string(n) + "\u00e9\n";
                break;
            // Values run from 1 to 7 and are never zero. With n = 14 the result is 14 % 7 + 1 = 1.
            case game::FieldKind::Enum:
                game::SetEnumValue(p, n % 7 + 1);
                break;
            case game::FieldKind::Vector2:
                *static_cast<engine::Vec2*>(p) = {n + 0.5f, -n - 0.3f};
                break;
            case game::FieldKind::Int2:
                *static_cast<game::Int2*>(p) = {n, -n};
                break;
            case game::FieldKind::Color:
                *static_cast<engine::Color*>(p) = {0.1f, 0.2f, 0.3f, 0.4f};
                break;
            case game::FieldKind::Record:
                FillDistinct(*f.record, p, n);
                break;
            case game::FieldKind::StringList:
                *static_cast<std::vector<std::string>*>(p) = {std::to_string(n) + ".5", "-1e-7"};
                break;
            // Each element is filled before the next append, since growing the list may move its
            // elements and leave an older pointer dangling.
            case game::FieldKind::RecordList:
                for (int i = 0; i < 2; ++i) FillDistinct(*f.record, f.list.append(p), n);
                break;
            // One loop serves the three number lists. Floats get 1 / (n + i), and the others get n
            // + i.
            case game::FieldKind::Int32List:
            case game::FieldKind::FloatList:
            case game::FieldKind::EnumList:
                for (int i = 0; i < 2; ++i) {
                    void* e = f.list.append(p);
                    if (f.kind == game::FieldKind::FloatList)
                        *static_cast<float*>(e) = 1.0f / static_cast<float>(n + i);
                    else
                        game::SetEnumValue(e, n + i);  // int32 and enums alike
                }
                break;
        }
    }
}

// "key:type" of every field, in writing order.
std::string Layout(const game::RecordDesc& desc) {
    // Joins the fields with single spaces. TestGroupData gives "a:string b:int c:bool".
    std::string out;
    for (const game::FieldDesc& f : desc.fields) {
        if (!out.empty()) out += ' ';
        out += std::string(f.JsonKey()) + ":" + game::FieldTypeName(f);
    }
    return out;
}

TEST(SaveFormat, EveryRecordHasItsKeysAndTypesInFileOrder) {
    // These strings are the contract with saves already written. A key that changes reads as a
    // missing member, and its field silently keeps the default. A type that changes can make the
    // whole text be refused. Add new fields here together with the descriptor.
    const std::pair<const game::RecordDesc*, const char*> layouts[] = {
        {&game::GameStateData::Describe(),
         "a:PlayerPropertiesData b:MergeableObjectStateData[] c:GizmoStateData[] "
         "d:StoreItemStateData[] "
         "e:PowerStateData[] f:GizmoCollectionStateData[] g:DailyDealStateData[] j:IncomeGraphData "
         "k:TestGroupData[] "
         // Added after the first release, last so that older builds skip it.
         "zs:int zt:EnergyBreakdownData"},
        {&game::PlayerPropertiesData::Describe(),
         "za:PlayerStatsData a:TutorialState b:double c:double d:double e:double f:double g:float "
         "h:int i:double "
         "j:int k:float l:bool m:int n:int o:int p:int q:double r:int s:double t:float u:double "
         "v:double "
         "w:OfferType x:double ac:bool ad:double ae:ReviewDialogState af:float ag:int ah:double "
         "ai:int ak:int "
         "am:double an:int ao:bool ap:string ar:bool at:bool au:LocaleLanguage av:double aw:bool "
         "ax:bool ay:bool "
         "az:bool ba:int bb:bool bc:bool bd:double rr:string[] zb:AccessibilityData"},
        {&game::PlayerStatsData::Describe(),
         "a:int b:int c:double d:int e:int f:int h:int k:int l:int m:int n:int o:int"},
        {&game::MergeableObjectStateData::Describe(), "a:int b:Int2"},
        {&game::GizmoStateData::Describe(), "a:GizmoType b:Vector2 f:int g:int h:float i:double"},
        {&game::StoreItemStateData::Describe(),
         "a:int b:int c:int d:bool e:double f:int g:ObjectStoreListItemState h:bool"},
        {&game::PowerStateData::Describe(), "b:double c:PowerState d:PowerConfig"},
        {&game::PowerConfig::Describe(),
         "Type:PowerType Name:string ActiveText:string IconSpriteName:string Strength:float "
         "Cooldown:float "
         "Duration:float LotteryMax:float GroupMax:int"},
        {&game::GizmoCollectionStateData::Describe(), "a:GizmoType b:int c:int"},
        {&game::DailyDealStateData::Describe(),
         "a:ResourceType b:int c:ResourceType d:int e:string f:string g:bool h:string"},
        {&game::IncomeGraphData::Describe(), "a:double b:double c:string[]"},
        {&game::TestGroupData::Describe(), "a:string b:int c:bool"},
        {&game::EnergyBreakdownData::Describe(), "a:int b:EnergySourceData[] c:double"},
        {&game::EnergySourceData::Describe(), "a:string b:double c:double d:string[]"},
        {&game::AccessibilityData::Describe(), "a:ColourVisionMode b:bool c:bool d:int e:bool"},
    };
    for (auto [desc, layout] : layouts) EXPECT_EQ(Layout(*desc), layout) << desc->typeName;
}

TEST(SaveFormat, AFullTreeReadsBackFieldForField) {
    game::GameStateData full;
    int n = 0;
    FillDistinct(game::GameStateData::Describe(), &full, n);
    std::string text = game::ToJson(full);
    // Strings filled in above contain line breaks, but JSON writes them as a backslash and an n. A
    // raw line break could only come from the layout.
    EXPECT_EQ(text.find_first_of("\n\t"), std::string::npos)
        << "compact: no line breaks or indentation";

    game::GameStateData back;
    std::string error;
    ASSERT_TRUE(game::FromJson(text, back, &error)) << error;
    // Equal texts show that reading loses nothing that was written. A field the writer drops would
    // be absent from both, which is why values are compared as well.
    EXPECT_EQ(game::ToJson(back), text);
    // Spot checks that the values, not just the text, came back.
    EXPECT_EQ(back.PlayerData.Stats.BannerAdsLeftApplication,
              full.PlayerData.Stats.BannerAdsLeftApplication);
    EXPECT_EQ(back.PlayerData.LastSentSessionEventAt, full.PlayerData.LastSentSessionEventAt);
    EXPECT_EQ(back.PlayerData.UnclaimedIdleDuration, full.PlayerData.UnclaimedIdleDuration);
    // FillDistinct appends two elements to each list. Checking the second one shows that elements
    // do not overwrite each other.
    ASSERT_EQ(back.PowerStateData.size(), 2u);
    EXPECT_EQ(back.PowerStateData[1].PowerConfig.GroupMax,
              full.PowerStateData[1].PowerConfig.GroupMax);
    EXPECT_EQ(back.PowerStateData[1].PowerConfig.IconSpriteName,
              full.PowerStateData[1].PowerConfig.IconSpriteName);
    EXPECT_EQ(back.Gizmos[1].RelativePosition.y, full.Gizmos[1].RelativePosition.y);
    EXPECT_EQ(back.TestGroupData[1].GroupId, full.TestGroupData[1].GroupId);
}

TEST(RecordJson, WritesShortKeysInOrderAndShortestNumbers) {
    game::TestGroupData t{"skip_intro", 3, true};
    EXPECT_EQ(game::ToJson(t), R"({"a":"skip_intro","b":3,"c":true})");

    // Enums are written as numbers, so Bumper appears as 4. The float 0.1f must appear as 0.1, not
    // as the longer digits of its value widened to double. Fields left alone are still written, as
    // "f" and "g" show.
    game::GizmoStateData g;
    g.Type = game::GizmoType::Bumper;
    g.RelativePosition = {0.1f, -2.5f};
    g.Float1 = 0.1f;
    g.CreationTime = 1700000000.25;
    EXPECT_EQ(game::ToJson(g),
              R"({"a":4,"b":{"x":0.1,"y":-2.5},"f":0,"g":0,"h":0.1,"i":1700000000.25})");
}

TEST(RecordJson, RoundTripKeepsNestedRecordsListsAndPowerConfigCopies) {
    game::GameStateData s;
    // Far beyond the range of a float and with 17 significant digits, which is as many as a double
    // may need to read back exactly.
    s.PlayerData.Energy = 1.2345678901234567e300;
    s.PlayerData.UnclaimedIdleDuration = 1.1f;
    s.PlayerData.PlayerId = "id \"quoted\"\n";
    s.PlayerData.Stats.ObjectsMerged = 9;
    s.PlayerData.TutorialState = game::TutorialState::WaitForDrag;
    s.MergeableObjects.push_back({3, {-120, 44}});
    game::PowerStateData p;
    p.PowerState = game::PowerState::Cooling;
    p.PowerConfig.Type = game::PowerType::IncomeMultiply;
    p.PowerConfig.Name = "Double";
    p.PowerConfig.Strength = 2.0f;
    s.PowerStateData.push_back(p);
    s.IncomeGraphData.DataValues = {"0", "1.5"};

    std::string text = game::ToJson(s);
    // The searched text stops after Name without a closing brace, because the other PowerConfig
    // fields follow. It shows that the config is stored in full inside the power, not as a
    // reference.
    EXPECT_NE(text.find(R"("d":{"Type":3,"Name":"Double")"), std::string::npos) << text;

    game::GameStateData back;
    std::string error;
    ASSERT_TRUE(game::FromJson(text, back, &error)) << error;
    EXPECT_EQ(game::ToJson(back), text);
    EXPECT_EQ(back.PlayerData.Energy, s.PlayerData.Energy);
    EXPECT_EQ(back.PlayerData.UnclaimedIdleDuration, 1.1f);
    EXPECT_EQ(back.PlayerData.PlayerId, s.PlayerData.PlayerId);
    EXPECT_EQ(back.MergeableObjects.at(0).RelativePosition, (game::Int2{-120, 44}));
    EXPECT_EQ(back.PowerStateData.at(0).PowerConfig.Name, "Double");
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    game::GameStateData back;
    std::string error;
    // The whole number 5 is accepted for the double field Energy. One unknown member is a list
    // inside a record and the other a record at the top, so whole nested values must be skipped.
    ASSERT_TRUE(game::FromJson(R"({"a":{"d":5,"zz":[1,2]},"future":{"x":1}})", back, &error))
        << error;
    EXPECT_EQ(back.PlayerData.Energy, 5);
    EXPECT_TRUE(back.TestGroupData.empty());
    EXPECT_EQ(back.IncomeGraphData.YMax, 0);
}

TEST(RecordJson, FloatsReadBackToTheVeryFloatWritten) {
    // 7.038531e-26 is the shortest text of a float that the nearest double
    // rounds away from; reading must not go float <- double blindly.
    for (float f : {7.038531e-26f, 0.1f, 1.1f, 3.4028235e38f, 1e-45f, -0.0f, 16777217.0f}) {
        game::GizmoStateData g;
        g.Float1 = f;
        g.RelativePosition = {f, -f};
        game::GizmoStateData back;
        std::string error;
        ASSERT_TRUE(game::FromJson(game::ToJson(g), back, &error)) << error;
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.Float1), std::bit_cast<uint32_t>(f))
            << game::ToJson(g);
        EXPECT_EQ(std::bit_cast<uint32_t>(back.RelativePosition.x), std::bit_cast<uint32_t>(f));
    }
}

// JSON has no way to write infinity, so a finite number must stand in for it.
TEST(RecordJson, InfinityIsWrittenAsTheLargestFiniteNumberOfItsWidth) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    game::PlayerPropertiesData p;
    p.Energy = kInf;
    p.UnclaimedIdleIncome = -kInf;
    p.SecondsInApp = static_cast<float>(kInf);
    std::string json = game::ToJson(p);
    EXPECT_EQ(json.find("null"), std::string::npos) << json;
    game::PlayerPropertiesData back;
    std::string error;
    ASSERT_TRUE(game::FromJson(json, back, &error)) << error;
    EXPECT_EQ(back.Energy, std::numeric_limits<double>::max());
    EXPECT_EQ(back.UnclaimedIdleIncome, -std::numeric_limits<double>::max());
    // The limit is that of a float. The largest double would not fit this field and would be
    // refused on reading.
    EXPECT_EQ(back.SecondsInApp, std::numeric_limits<float>::max());
}

TEST(RecordJson, ListsWhatItIgnores) {
    // Paths use the JSON keys, and list indexes count from zero. "Energy" is unknown because the
    // key of that field is "d". The expected order is alphabetical: a.Energy comes before a.za.q
    // although the text has them the other way round.
    auto unknown =
        game::ListUnknownMembers(game::GameStateData::Describe(),
                                 R"({"a":{"za":{"q":1},"Energy":5},"b":[{"a":1},{"z":2}],"x":0})");
    EXPECT_EQ(unknown, (std::vector<std::string>{"a.Energy", "a.za.q", "b[1].z", "x"}));
}

TEST(RecordJson, RefusesTextThatIsNoGameState) {
    game::GameStateData back;
    std::string error;
    EXPECT_FALSE(game::FromJson("not json", back, &error));
    EXPECT_FALSE(game::FromJson("[1,2]", back, &error));
    EXPECT_FALSE(game::FromJson(R"({"a":{"d":"lots"}})", back, &error));
    // The message must hold the path to the bad member, so a broken save can be traced to its
    // field.
    EXPECT_NE(error.find("a.d"), std::string::npos) << error;
    EXPECT_FALSE(game::FromJson(R"({"a":{"h":1.5}})", back, &error)) << "Merge Coins are whole";
    // Values that a plain conversion would quietly bend: 2147483648 is one above the int32
    // maximum, the next is the uint64 maximum, which would wrap to -1, and 1e39 exceeds a float.
    // The rest have the wrong type: a string for a number, an object for a list, and 1 for a bool.
    for (const char* text :
         {R"({"a":{"h":2147483648}})", R"({"a":{"h":18446744073709551615}})", R"({"a":{"k":1e39}})",
          R"({"b":[{"b":{"x":"1"}}]})", R"({"b":{}})", R"({"a":{"l":1}})"})
        EXPECT_FALSE(game::FromJson(text, back, &error)) << text;
}

TEST(SerializationHelper, GraphValuesAsTextsAndBack) {
    // Each value takes the shortest text that reads back to the same float, with an exponent where
    // that is shorter, as in 1e+30.
    std::vector<float> values = {0, 0.1f, -2.5f, 1e30f, 7.038531e-26f};
    std::vector<std::string> texts = game::SerializationHelper::ToStringList(values);
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "0.1", "-2.5", "1e+30", "7.038531e-26"}));
    EXPECT_EQ(game::SerializationHelper::ToFloatList(texts), values);
    EXPECT_EQ(game::SerializationHelper::ToFloatList({"1.5", "2e3"}),
              (std::vector<float>{1.5f, 2000}));
    // One bad entry refuses the whole list, although "1" before it is good. Common C parsers would
    // accept the leading space, "nan" and "inf", and would stop quietly at the x in "1.5x". 1e99
    // is too large for a float.
    for (const char* bad : {"", "abc", "1.5x", " 1", "nan", "inf", "1e99"})
        EXPECT_FALSE(game::SerializationHelper::ToFloatList({"1", bad})) << bad;
}

}  // namespace
