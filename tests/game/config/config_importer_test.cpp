/*
 * Feeds small tab-separated tables to the sheet importers and checks both the records they produce
 * and the exact lines they log. A table's Header line names the fields, its Type line gives each
 * column's type word, and lines beginning with TRUE carry data; the importer finds the field
 * through the record's description and converts the cell. The fixture ties a bare game root to a
 * verbose configuration manager, whose switch governs the detailed failure lines. Row numbers in
 * those lines count from 0 at the top of the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/config/config.h"
#include "game/config/config_importer.h"
#include "game/config/config_manager.h"
#include "game/config/locale_config_importer.h"
#include "game/config/resource_config_importer.h"
#include "game/config/settings_config_importer.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A sheet's table: cells joined by TABs, lines by LF.
std::string Table(const Rows& rows) {
    // No break follows the last line, and cells are not escaped, so a cell holding a TAB or LF
    // would shift the table. The rows {Header, I} and {Type, int} become Header TAB I LF Type TAB
    // int.
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) text += '\n';
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) text += '\t';
            text += rows[r][c];
        }
    }
    return text;
}

// Every field kind a sheet can carry, plus two it cannot read.
struct Sample {
    // The defaults double as the mark of a column that was not read: a test can tell a skipped
    // cell by its 0, false or empty text.
    int32_t I = 0;
    float F = 0;
    double D = 0;
    bool B = false;
    std::string S;
    engine::Color C{0, 0, 0, 0};
    std::vector<int32_t> IL;
    std::vector<float> FL;
    std::vector<std::string> SL;
    game::ResourceType R{};
    std::vector<game::ResourceType> RL;
    std::vector<game::GizmoStatType> GL;
    game::LocaleLanguage L{};
    engine::Vec2 V;

    // Built once, on the first call. The strings are matched with the Header cells, and "Sample"
    // is the name that appears in the failure lines. A column without an entry here, such as X,
    // fails as a missing field.
    static const game::RecordDesc& Describe() {
        static const game::RecordDesc d{"Sample",
                                        {
                                            game::Field<&Sample::I>("I"),
                                            game::Field<&Sample::F>("F"),
                                            game::Field<&Sample::D>("D"),
                                            game::Field<&Sample::B>("B"),
                                            game::Field<&Sample::S>("S"),
                                            game::Field<&Sample::C>("C"),
                                            game::Field<&Sample::IL>("IL"),
                                            game::Field<&Sample::FL>("FL"),
                                            game::Field<&Sample::SL>("SL"),
                                            game::Field<&Sample::R>("R"),
                                            game::Field<&Sample::RL>("RL"),
                                            game::Field<&Sample::GL>("GL"),
                                            game::Field<&Sample::L>("L"),
                                            game::Field<&Sample::V>("V"),
                                        }};
        return d;
    }
};

// A bare game root with a verbose configuration manager: enough for the
// importers, which need no scene.
class ConfigImporterTest : public ::testing::Test {
protected:
    // Links the two both ways, since the importers are given only the root and depend on the
    // manager's Verbose.
    ConfigImporterTest() {
        manager.Verbose = true;
        manager.game = &root;
        root.ConfigManager = &manager;
    }

    // Imports one Sample column of type `type` holding `cell`.
    bool ImportSample(const std::string& column, const std::string& type, const std::string& cell) {
        samples.clear();
        game::ConfigImporter<Sample> importer(&root, samples);
        // Header is row 0 and Type row 1, which is why the failure lines of these tests name row
        // 2.
        return importer.ImportTabData(Table({{"Header", column}, {"Type", type}, {"TRUE", cell}}));
    }

    // Returns the texts in the order logged. Comparing the whole list also proves that nothing
    // else was logged.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) lines.push_back(line.text);
        return lines;
    }

    // Declared first, so it outlives the game objects that may log while they are destroyed.
    engine::CaptureLogSink log;
    game::Game root;
    game::ConfigManager manager;
    std::vector<Sample> samples;
};

// Ends each failed import, once, after the lines for single cells and whatever Verbose says.
const std::string kFailed = "Config Import Failed! Please check logs for sheet formatting errors.";

// Tests copy this and spoil cells by index: [0][2] is the heading Name, [2][2] the Gem's name,
// [3][0] the switch of the last row. Moving a column or row breaks them.
const Rows kResourcesSheet = {
    {"Header", "ResourceType", "Name", "NamePlural"},
    {"Type", "ResourceType", "string", "string"},
    {"TRUE", "Gem", "Gem", "Gems"},
    {"FALSE", "MergeCoin", "Merge Coin", "Merge Coins"},
};

TEST_F(ConfigImporterTest, ReadsEnabledRowsByColumnNameAndSkipsSwitchedOffRows) {
    game::Config holder;
    game::ResourceConfigImporter importer(&root, holder);
    ASSERT_TRUE(importer.ImportTabData(Table(kResourcesSheet)));
    ASSERT_EQ(holder.ResourcesConfigDict.size(), 1u);
    const game::ResourcesConfig& gem = holder.ResourcesConfigDict.at(game::ResourceType::Gem);
    EXPECT_EQ(gem.Name, "Gem");
    EXPECT_EQ(gem.NamePlural, "Gems");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigImporterTest, LogsTheDocumentedFailureLines) {
    Rows emptyName = kResourcesSheet;
    // A plain string column refuses an empty cell, which the log shows as string,disallow_empty.
    emptyName[2][2] = "";
    Rows misspelt = kResourcesSheet;
    misspelt[0][2] = "Nmae";

    for (const Rows& sheet : {emptyName, misspelt}) {
        game::Config holder;
        game::ResourceConfigImporter importer(&root, holder);
        EXPECT_FALSE(importer.ImportTabData(Table(sheet)));
        EXPECT_TRUE(holder.ResourcesConfigDict.empty()) << "a row with a bad cell is not stored";
    }
    // The log is not cleared between the sheets, so it holds a cell line and a closing line for
    // each, in turn.
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            "Failed to parse Name of [] as [string,disallow_empty] in ResourcesConfig, row 2",
            kFailed,
            "Failed to parse Nmae of [Gem] as [string] in ResourcesConfig, row 2  Missing field "
            "for header: Nmae",
            kFailed,
        }));
}

TEST_F(ConfigImporterTest, FailureLinesNeedTheManagersVerboseSwitch) {
    // The switch hides only the line for the cell: the import still fails and still logs its
    // closing line.
    manager.Verbose = false;
    EXPECT_FALSE(ImportSample("I", "int", "x"));
    EXPECT_EQ(Lines(), std::vector<std::string>{kFailed});
}

TEST_F(ConfigImporterTest, ClassifiesLinesByTheirBeginning) {
    game::ConfigImporter<Sample> importer(&root, samples);
    // The prefix decides, and case matters: TRUEish counts as on, true as off, and the note and
    // the empty line are passed over. The second Header line would swap the columns if it counted,
    // and 1 would land in S. Two rows remain, 1 and 4.
    ASSERT_TRUE(importer.ImportTabData(Table({
        {"note: ids below are examples"},
        {"Header", "I", "S"},
        {""},
        {"Type", "int", "string"},
        {"Header", "S", "I"},  // a second header line is just a note
        {"TRUEish", "1", "first"},
        {"true", "2", "lower case: off"},
        {"FALSE", "3", "switched off"},
        {"TRUE", "4", "last"},
    })));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].I, 1);
    EXPECT_EQ(samples[0].S, "first");
    EXPECT_EQ(samples[1].I, 4);
    EXPECT_EQ(importer.RowsImported(), 2);
}

TEST_F(ConfigImporterTest, UsesOnlyColumnsWithBothNameAndType) {
    game::ConfigImporter<Sample> importer(&root, samples);
    ASSERT_TRUE(importer.ImportTabData(Table({
        {"Header", "I", "S", "", "F", "B"},
        {"Type", "int", "", "string", " float "},
        {"TRUE", "7", "no type: skipped", "unnamed note", "2.5", "beyond the type line"},
        {"TRUE", "8"},  // fewer cells than the header
    })));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].I, 7);
    EXPECT_EQ(samples[0].S, "");
    EXPECT_FLOAT_EQ(samples[0].F, 2.5f);
    EXPECT_FALSE(samples[0].B);
    EXPECT_EQ(samples[1].I, 8);
}

TEST_F(ConfigImporterTest, ASheetWithoutDataLinesGivesAnEmptyList) {
    // A leftover entry, there to show that even an import without rows empties the list.
    samples.push_back({});
    game::ConfigImporter<Sample> importer(&root, samples);
    EXPECT_TRUE(importer.ImportTabData(Table({{"Header", "I"}, {"Type", "int"}})));
    EXPECT_TRUE(samples.empty()) << "the target list is replaced by a fresh one";
}

TEST_F(ConfigImporterTest, ReadsEveryTypeWord) {
    struct Case {
        std::string column, type, cell;
        std::function<void(const Sample&)> check;
    };
    // The same comma means two things: in an int it is a thousands separator, so -1,500 gives
    // -1500, while in an int[] it divides the list, so 1,500 gives 1 and 500. Spaces around
    // numbers, bools and resource names are dropped, but strings and the elements of string lists
    // keep theirs.
    const std::vector<Case> cases = {
        {"I", "int", " -1,500 ", [](const Sample& s) { EXPECT_EQ(s.I, -1500); }},
        {"I", "int", "+42", [](const Sample& s) { EXPECT_EQ(s.I, 42); }},
        {"F", "float", "2.5e-1", [](const Sample& s) { EXPECT_FLOAT_EQ(s.F, 0.25f); }},
        {"D", "double", " 0.1 ", [](const Sample& s) { EXPECT_DOUBLE_EQ(s.D, 0.1); }},
        {"B", "bool", " tRuE ", [](const Sample& s) { EXPECT_TRUE(s.B); }},
        {"S", "string", " kept as is ", [](const Sample& s) { EXPECT_EQ(s.S, " kept as is "); }},
        {"S", "string,allowEmpty", "", [](const Sample& s) { EXPECT_EQ(s.S, ""); }},
        {"C", "Color", "#F008",
         [](const Sample& s) {
             // Each digit of the short form is doubled: F, 0, 0, 8 become FF, 00, 00, 88, so red
             // is 255/255 = 1 and alpha 136/255, about 0.53.
             EXPECT_FLOAT_EQ(s.C.r, 1);
             EXPECT_FLOAT_EQ(s.C.g, 0);
             EXPECT_FLOAT_EQ(s.C.a, 0x88 / 255.0f);
         }},
        {"C", "Color", "#3366CC",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.C.g, 0x66 / 255.0f);
             // Six digits carry no alpha, so the colour is opaque.
             EXPECT_FLOAT_EQ(s.C.a, 1);
         }},
        {"C", "Color", "Orange", [](const Sample& s) { EXPECT_FLOAT_EQ(s.C.g, 165 / 255.0f); }},
        {"IL", "int[]", "1,500",
         [](const Sample& s) {
             EXPECT_EQ(s.IL, (std::vector<int32_t>{1, 500}));
         }},
        {"FL", "float[]", " 0, 2.5,7 ",
         [](const Sample& s) {
             EXPECT_EQ(s.FL, (std::vector<float>{0, 2.5f, 7}));
         }},
        {"SL", "string[]", "a, b",
         [](const Sample& s) {
             EXPECT_EQ(s.SL, (std::vector<std::string>{"a", " b"}));
         }},
        {"SL", "string[]", "",
         [](const Sample& s) { EXPECT_EQ(s.SL, std::vector<std::string>{""}); }},
        {"R", "ResourceType", " MergeCoin ",
         [](const Sample& s) { EXPECT_EQ(s.R, game::ResourceType::MergeCoin); }},
        {"R", "ResourceType", "17",
         [](const Sample& s) { EXPECT_EQ(s.R, game::ResourceType::Energy); }},
        {"R", "ResourceType,Index", "Gem",
         [](const Sample& s) { EXPECT_EQ(s.R, game::ResourceType::Gem); }},
        {"RL", "ResourceType[]", "WoodCrate, 9",
         [](const Sample& s) {
             // An element may be a name or the number behind it, mixed in one cell; 9 is
             // CopperCrate.
             EXPECT_EQ(s.RL, (std::vector{game::ResourceType::WoodCrate,
                                          game::ResourceType::CopperCrate}));
         }},
        {"GL", "GizmoStatType[]", "Force,Size",
         [](const Sample& s) {
             EXPECT_EQ(s.GL, (std::vector{game::GizmoStatType::Force, game::GizmoStatType::Size}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " [" + c.cell + "]");
        ASSERT_TRUE(ImportSample(c.column, c.type, c.cell));
        ASSERT_EQ(samples.size(), 1u);
        c.check(samples[0]);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigImporterTest, NamesTheFailureTypeOfEveryUnreadableCell) {
    struct Case {
        std::string column, type, cell, logged;
    };
    // 99999999999 is above the int32 maximum of 2147483647, 1e39 above the float maximum of about
    // 3.4e38, and the comma allowed in an int is refused in a double. 1,,2 has an empty element,
    // and gem differs from Gem by case. The last four fail on the column rather than the cell: its
    // type differs from the field's, or no field has its name.
    const std::vector<Case> cases = {
        {"I", "int", "1.5", "Failed to parse I of [1.5] as [int] in Sample, row 2"},
        {"I", "int", "99999999999", "Failed to parse I of [99999999999] as [int] in Sample, row 2"},
        {"F", "float", "1e39", "Failed to parse F of [1e39] as [float] in Sample, row 2"},
        {"F", "float", "nan", "Failed to parse F of [nan] as [float] in Sample, row 2"},
        {"D", "double", "1,5", "Failed to parse D of [1,5] as [double] in Sample, row 2"},
        {"B", "bool", "yes", "Failed to parse B of [yes] as [bool] in Sample, row 2"},
        {"S", "string", "", "Failed to parse S of [] as [string,disallow_empty] in Sample, row 2"},
        {"C", "Color", "#12345", "Failed to parse C of [#12345] as [Color] in Sample, row 2"},
        {"C", "Color", "#GG0000", "Failed to parse C of [#GG0000] as [Color] in Sample, row 2"},
        {"IL", "int[]", " ",
         "Failed to parse IL of [ ] as [int[],disallow_empty] in Sample, row 2"},
        {"IL", "int[]", "1,,2",
         "Failed to parse IL of [1,,2] as [int[],disallow_empty] in Sample, row 2"},
        {"FL", "float[]", "", "Failed to parse FL of [] as [float[]] in Sample, row 2"},
        {"R", "ResourceType", "gem",
         "Failed to parse R of [gem] as [ResourceType] in Sample, row 2"},
        {"RL", "ResourceType[]", "Gem,Nope",
         "Failed to parse RL of [Gem,Nope] as [ResourceType[]] in Sample, row 2"},
        {"I", "float", "1",
         "Failed to parse I of [1] as [float] in Sample, row 2  Type Mismatch [int] != [float]"},
        {"R", "GizmoType", "Bumper",
         "Failed to parse R of [Bumper] as [GizmoType] in Sample, row 2  Type Mismatch "
         "[ResourceType] != [GizmoType]"},
        {"S", "text", "x",
         "Failed to parse S of [x] as [text] in Sample, row 2  Type Mismatch [string] != [text]"},
        {"X", "int", "1",
         "Failed to parse X of [1] as [int] in Sample, row 2  Missing field for header: X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " [" + c.cell + "]");
        // The expected list covers one case, so the lines of the case before must go.
        log.Clear();
        EXPECT_FALSE(ImportSample(c.column, c.type, c.cell));
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.logged, kFailed}));
        EXPECT_TRUE(samples.empty());
    }
}

TEST_F(ConfigImporterTest, TypesItCannotReadAreWarnedAbout) {
    // For these type words the warning comes first, then the usual cell line without a mismatch
    // note, then the closing line.
    for (const auto& [column, type] :
         {std::pair{"L", "LocaleLanguage"}, std::pair{"V", "Vector2"}}) {
        log.Clear();
        EXPECT_FALSE(ImportSample(column, type, "0"));
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"Failed to parse type: " + std::string(type),
                                            "Failed to parse " + std::string(column) +
                                                " of [0] as [" + type + "] in Sample, row 2",
                                            kFailed}));
    }
}

TEST_F(ConfigImporterTest, ReadsOnPastABadCellAndStoresNothingAfterIt) {
    Rows rows = {{"Header", "I", "B"}, {"Type", "int", "bool"}};
    // Starts at 2 so that index, row number and value agree: after Header and Type, rows[5] is row
    // 5 and holds 5.
    for (int i = 2; i < 20; ++i) rows.push_back({"TRUE", std::to_string(i), "false"});
    rows[5][1] = "five";
    rows[12][2] = "maybe";
    rows[17][1] = "";
    game::ConfigImporter<Sample> importer(&root, samples);
    // Reading goes on to find the later bad cells, at 12 and 17, so one import reports them
    // together. Storing ends at row 5, which leaves the good rows 2, 3 and 4.
    EXPECT_FALSE(importer.ImportTabData(Table(rows)));
    EXPECT_EQ(samples.size(), 3u) << "rows 2 to 4 were stored before the first bad cell";
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Failed to parse I of [five] as [int] in Sample, row 5",
                           "Failed to parse B of [maybe] as [bool] in Sample, row 12",
                           "Failed to parse I of [] as [int] in Sample, row 17",
                           kFailed,
                       }));
}

TEST_F(ConfigImporterTest, RowNumbersCountEveryKindOfLineBreak) {
    // CR LF counts as one break, a lone CR or LF as one each. Header is row 0, Type row 1, the CR
    // CR pair leaves an empty row 2, and so x is in row 3 and y in row 4.
    const std::string table = "Header\tI\r\nType\tint\r\rTRUE\tx\nTRUE\ty\r\n";
    game::ConfigImporter<Sample> importer(&root, samples);
    EXPECT_FALSE(importer.ImportTabData(table));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Failed to parse I of [x] as [int] in Sample, row 3",
                           "Failed to parse I of [y] as [int] in Sample, row 4", kFailed}));
}

TEST_F(ConfigImporterTest, SettingsRowsSetTheHoldersFields) {
    game::Config holder;
    game::SettingsConfigImporter importer(&root, holder);
    // Each row carries its own type and value in the cells headed Type and Value, so the field is
    // found by the Name cell rather than by column. Spaces around the number are dropped, and the
    // empty ConfigUrl passes because its type says allowEmpty.
    ASSERT_TRUE(importer.ImportTabData(Table({
        {"Header", "Name", "Type", "Value", "Note"},
        {"Type", "string", "string", "string", "string"},
        {"TRUE", "MaxTimeAway", "float", " 86400 ", "a day"},
        {"TRUE", "StartingPowers", "int[]", "0,2"},
        {"TRUE", "NTPServers", "string[]", "0.pool.ntp.org,time.example"},
        {"TRUE", "ConfigUrl", "string,allowEmpty", ""},
        {"TRUE", "LevelUpCrateRewards", "ResourceType[]", "WoodCrate,GoldCrate"},
    })));
    EXPECT_FLOAT_EQ(holder.MaxTimeAway, 86400);
    EXPECT_EQ(holder.StartingPowers, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(holder.NTPServers, (std::vector<std::string>{"0.pool.ntp.org", "time.example"}));
    EXPECT_EQ(holder.LevelUpCrateRewards,
              (std::vector{game::ResourceType::WoodCrate, game::ResourceType::GoldCrate}));
    EXPECT_EQ(importer.RowsImported(), 5);
    // Only the first row has a cell in the Note column, and an unhandled column is logged without
    // failing the sheet.
    EXPECT_EQ(log.Count("Unhandled SettingConfig Header: Note Content: a day"), 1);
}

TEST_F(ConfigImporterTest, EveryBadSettingIsLoggedAndFailsTheSheet) {
    game::Config holder;
    game::SettingsConfigImporter importer(&root, holder);
    // StartingGems in row 3 is good and leaves no line, while rows 2, 4 and 5 are each reported:
    // one bad setting does not end the reading. The double in row 2 fails because the declared
    // type must equal the field's, even where the value would fit.
    EXPECT_FALSE(importer.ImportTabData(Table({
        {"Header", "Name", "Type", "Value"},
        {"Type", "string", "string", "string"},
        {"TRUE", "MaxTimeAway", "double", "86400"},
        {"TRUE", "StartingGems", "int", "5"},
        {"TRUE", "MaxTimeAwayy", "float", "1"},
        {"TRUE", "SupportEmail", "string", ""},
    })));
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            "Failed to parse MaxTimeAway of [86400] as [double] in Config, row 2  Type Mismatch "
            "[float] != [double]",
            "Failed to parse MaxTimeAwayy of [1] as [float] in Config, row 4  Missing field for "
            "header: MaxTimeAwayy",
            "Failed to parse SupportEmail of [] as [string,disallow_empty] in Config, row 5",
            kFailed,
        }));
}

TEST_F(ConfigImporterTest, ASecondRowForAResourceTypeFailsTheSheet) {
    Rows rows = kResourcesSheet;
    // Switches the last row on and gives it the key that row 2 already holds.
    rows[3][0] = "TRUE";
    rows[3][1] = "Gem";
    game::Config holder;
    game::ResourceConfigImporter importer(&root, holder);
    EXPECT_FALSE(importer.ImportTabData(Table(rows)));
    EXPECT_EQ(
        log.Count(
            "Failed to parse ResourceType of [Gem] as [ResourceType] in ResourcesConfig, row 3  "
            "Duplicate ResourceType: Gem"),
        1);
}

TEST_F(ConfigImporterTest, LocaleTextsComeFromTheEnglishColumn) {
    std::vector<game::LocaleConfig> texts;
    game::LocaleConfigImporter importer(&root, texts);
    // EN is typed as a plain string, yet tip-2's empty cell is accepted, unlike an empty Name in
    // the resources sheet. tip-3 ends before that column, and both rows are still stored.
    ASSERT_TRUE(importer.ImportTabData(Table({
        {"Header", "Id", "Speaker", "Observer", "NextTrigger", "EN"},
        {"Type", "string", "LocaleContext", "LocaleContext", "DialogTrigger", "string"},
        {"TRUE", "tip-1", "Tardigrade", "Player", "Tap", "Hello {name}"},
        {"TRUE", "tip-2", "None", "None", "None", ""},
        {"TRUE", "tip-3", "None", "None", "None"},
    })));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "Hello {name}");
    EXPECT_EQ(texts[0].Speaker, game::LocaleContext::Tardigrade);
    EXPECT_EQ(texts[0].NextTrigger, game::DialogTrigger::Tap);
    EXPECT_EQ(texts[1].Text, "") << "an empty EN cell is an empty text";
    EXPECT_EQ(texts[2].Text, "") << "a missing EN cell leaves the text empty";
}

}  // namespace
