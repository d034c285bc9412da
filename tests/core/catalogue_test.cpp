/*
 * Checks the command catalogue that the operator picks from. DesignRows splits the stored design
 * text only at carriage returns, and that text must yield exactly kCommandCount rows. Each row
 * must be its number, starred where IsStarredCommand says so, then one blank and a printable name.
 * Chosen rows must match the operator's text exactly, and the starred set must be a fixed list of
 * eleven numbers.
 */
#include "app/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

TEST(DesignRows, SplitsOnCarriageReturnOnly)
{
    struct Case {
        const char* text;
        Rows rows;
    };
    // Empty text gives no rows, while a trailing carriage return gives an empty last row, so "\r"
    // alone is two empty rows; a line feed is ordinary text, which leaves "a\r\nb" with "\nb" as
    // its second row.
    const Case cases[] = {
        {"", {}},         {"a", {"a"}},       {"300\r600", {"300", "600"}}, {"a\r", {"a", ""}},
        {"\r", {"", ""}}, {"a\nb", {"a\nb"}}, {"a\r\nb", {"a", "\nb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zuv::DesignRows(c.text), c.rows) << '"' << c.text << '"';
}

TEST(CommandCatalogue, DesignTextIs81RowsJoinedByCarriageReturn)
{
    const std::string_view design = zuv::kCommandCatalogueDesign;
    // 80 carriage returns with none at the end mean 81 rows, and the last of them is never empty.
    EXPECT_EQ(design.size(), 1841u);
    EXPECT_EQ(std::count(design.begin(), design.end(), '\r'), 80);
    EXPECT_EQ(design.find('\n'), std::string_view::npos);
    EXPECT_NE(design.back(), '\r');
    EXPECT_EQ(zuv::CommandCatalogue().size(), static_cast<std::size_t>(zuv::kCommandCount));
}

TEST(CommandCatalogue, EveryRowIsItsNumberThenOneBlankThenAName)
{
    const Rows rows = zuv::CommandCatalogue();
    ASSERT_EQ(rows.size(), 81u);
    for (int k = 0; k < 81; ++k) {
        const std::string& row = rows[static_cast<std::size_t>(k)];
        const std::string number = std::to_string(k) + (zuv::IsStarredCommand(k) ? "*" : "");
        // rfind with position 0 only matches at the start, so this is a prefix test: row 1 must
        // begin "1* ", row 0 "0 ".
        EXPECT_EQ(row.rfind(number + " ", 0), 0u) << row;
        EXPECT_EQ(row.find('*') != std::string::npos, zuv::IsStarredCommand(k)) << row;
        EXPECT_EQ(row.find("  "), std::string::npos) << row;
        // Longer than number plus blank, so every row carries a name after the blank.
        EXPECT_GT(row.size(), number.size() + 1) << row;
        EXPECT_NE(row.back(), ' ') << row;
        const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), printable)) << row;
    }
}

TEST(CommandCatalogue, RowsReadExactlyAsTheOperatorSeesThem)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 Read Total kWh"},           {1, "1* Read Total kWh L1"},
        {22, "22* Read VAR ABC"},          {33, "33* Read Pulse Input 1"},
        {37, "37 Read CT Ratio"},          {53, "53 Read ZUV Address"},
        {55, "55 Setup Custom Call"},      {59, "59 Read Complete Data Dump"},
        {60, "60 ModBus Ping-All"},        {65, "65 Enable/Disable ModBus Password"},
        {71, "71 Set LCD Display Items"},  {72, "72 Read L1 Resettable kwh"},
        {75, "75 Zero L1 Resettable kWh"}, {79, "79 Set Date/Time to Computer Time"},
        {80, "80 Read Temperature"},
    };
    const Rows rows = zuv::CommandCatalogue();
    for (const Case& c : cases)
        EXPECT_EQ(rows.at(static_cast<std::size_t>(c.number)), c.text);
}

TEST(CommandCatalogue, ElevenCommandsHonourMultiRegisterReads)
{
    const std::vector<int> starred{1, 4, 5, 8, 11, 14, 15, 18, 22, 23, 33};
    std::vector<int> found;
    // Scanning from -1 to 81 also checks that numbers just outside the catalogue are never
    // starred.
    for (int k = -1; k <= 81; ++k)
        if (zuv::IsStarredCommand(k))
            found.push_back(k);
    EXPECT_EQ(found, starred);
}

}  // namespace
