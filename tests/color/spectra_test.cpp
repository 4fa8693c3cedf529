// The embedded 5 nm tables against the CIE data files, digit for digit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "color/spectra.h"

#ifndef GAMUT_DATA_DIR
#error "GAMUT_DATA_DIR must point at the directory holding the spectral CSV files"
#endif

namespace {

// Rows of a CSV file below its header line, each split into its fields.
std::vector<std::vector<std::string>> readcsv(const std::string& name)
{
    const std::string path = std::string(GAMUT_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // Taking the header here leaves only data rows for the loop. ADD_FAILURE records the failure
    // without returning, as an ASSERT cannot be used in a function that returns a value; the empty
    // result then stops the caller at its row count check.
    if (!std::getline(in, line)) {
        ADD_FAILURE() << "cannot read " << path;
        return rows;
    }
    while (std::getline(in, line)) {
        // getline strips only the newline, so CRLF endings would leave a carriage return on the
        // last field and make a blank line look non-empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ',')) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// Text that is no number gives 0, not an error.
double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

TEST(SpectraTables, ColourMatchingFunctionsMatchCieFileExactly)
{
    auto rows = readcsv("cie1931_2deg_5nm.csv");
    ASSERT_EQ(rows.size(), 81u);
    for (int i = 0; i < 81; i++) {
        ASSERT_EQ(rows[i].size(), 4u) << "row " << i;
        // The wavelength column ties each row to its index, from 380 nm at row 0 to 380 + 5 * 80 =
        // 780 nm at row 80, so a swapped row is caught.
        EXPECT_EQ(num(rows[i][0]), 380 + 5 * i) << "row " << i;
        EXPECT_EQ(xbar[i], num(rows[i][1])) << rows[i][0] << " nm";
        EXPECT_EQ(ybar[i], num(rows[i][2])) << rows[i][0] << " nm";
        EXPECT_EQ(zbar[i], num(rows[i][3])) << rows[i][0] << " nm";
    }
}

TEST(SpectraTables, D65MatchesCieFileExactly)
{
    auto rows = readcsv("d65_5nm.csv");
    ASSERT_EQ(rows.size(), 81u);
    for (int i = 0; i < 81; i++) {
        ASSERT_EQ(rows[i].size(), 2u) << "row " << i;
        EXPECT_EQ(num(rows[i][0]), 380 + 5 * i) << "row " << i;
        EXPECT_EQ(d65[i], num(rows[i][1])) << rows[i][0] << " nm";
    }
}

// zbar is zero from 650 nm on and nowhere before; the other tables have no zeros.
TEST(SpectraTables, ZerosOnlyInTheRedTailOfZbar)
{
    for (int i = 0; i < 81; i++) {
        EXPECT_NE(xbar[i], 0.0) << i;
        EXPECT_NE(ybar[i], 0.0) << i;
        EXPECT_NE(d65[i], 0.0) << i;
        // Index 54 is 380 + 5 * 54 = 650 nm.
        if (i >= 54)
            EXPECT_EQ(zbar[i], 0.0) << i;
        else
            EXPECT_NE(zbar[i], 0.0) << i;
    }
}

} // namespace
