#include "info/inside.h"

#include "color/colorsetup.h"
#include "color/lab.h"
#include "color/refwhite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A stand-in classification that shows which numbers reached it: "in" where the coordinate
// (x, y, z, then x + y and y + z) is positive.
void by_sign(const double v[3], bool in[5])
{
    in[0] = v[0] > 0;
    in[1] = v[1] > 0;
    in[2] = v[2] > 0;
    in[3] = v[0] + v[1] > 0;
    in[4] = v[1] + v[2] > 0;
}

const std::vector<std::string> keys = {"optimal", "srgb", "p3-d65", "adobe-rgb", "rec2020"};

struct Streamed {
    int status;
    std::string out, error;
};

// Feeds input through a temporary file (read in blocks like any file) and collects the output.
Streamed run(const std::string& input, std::size_t out_capacity = 1 << 16,
    info::Classify classify = by_sign, Space space = Space::xyz)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    info::Output o = info::make_output(fileno(out), out_capacity);
    Streamed r;
    r.status = info::inside_stream(fileno(in), o, SpaceMap(space), keys, classify, r.error);
    std::rewind(out);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        r.out.append(buffer, n);
    std::fclose(in);
    std::fclose(out);
    return r;
}

const std::string header = "# x y z optimal srgb p3-d65 adobe-rgb rec2020\n";

// SpaceMap works from the reference white.
class InsideStream : public ::testing::Test {
protected:
    static void SetUpTestSuite() { colorsetup(); }
};

// The XYZ that reach the classification, one line after another.
std::vector<std::array<double, 3>> reached;
void record(const double v[3], bool in[5])
{
    reached.push_back({v[0], v[1], v[2]});
    by_sign(v, in);
}

} // namespace

TEST_F(InsideStream, OneAnswerPerTripleWithTheNumbersAsTyped)
{
    const Streamed r = run("# measured patches\n"
                           "0.1 0.2 0.3\n"
                           "\n"
                           "  -1e-1,\t0.20 , -0.3   # a note\r\n"
                           "+0 -0.5 1");
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.out,
        header +
            "0.1 0.2 0.3 in in in in in\n"
            "-1e-1 0.20 -0.3 out in out in out\n"
            "+0 -0.5 1 out out in out in\n");
}

TEST_F(InsideStream, EmptyInputGivesTheHeaderOnly)
{
    EXPECT_EQ(run("").out, header);
    EXPECT_EQ(run("\n# nothing\n").out, header);
}

TEST_F(InsideStream, ABadLineIsNamedByNumberAfterTheLinesBeforeItAreAnswered)
{
    const Streamed r = run("1 1 1\n# comment\n\n1 2\n1 1 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "standard input, line 4: expected three numbers, found 2");
    EXPECT_EQ(r.out, header + "1 1 1 in in in in in\n");

    EXPECT_EQ(run("1 1 1\n1 1 nan").error, "standard input, line 2: 'nan' is not a finite number");
}

TEST_F(InsideStream, LinesAcrossReadBlocksAndTheOutputBufferStayWhole)
{
    // 1.5 MB of lines: reads of 1 MB split a line, the small output buffer fills many times,
    // and one line longer than a block must still be read whole.
    std::string input, expected = header;
    for (int i = 0; i < 60000; ++i) {
        const std::string line = std::to_string(i) + ".5 -" + std::to_string(i) + " 0.25";
        input += line + "\n";
        expected += line + (i == 0 ? " in out in in in\n" : " in out in in out\n");
    }
    input += std::string(1 << 20, ' ') + "1 1 -1\n";
    expected += "1 1 -1 in in out in out\n";
    const Streamed r = run(input, 1000);
    EXPECT_EQ(r.status, 0) << r.error;
    // Not EXPECT_EQ: its line diff of two 1.5 MB texts would take gigabytes.
    const auto differ = std::mismatch(r.out.begin(), r.out.end(), expected.begin(), expected.end());
    EXPECT_TRUE(r.out == expected)
        << "differ at byte " << differ.first - r.out.begin() << ": "
        << std::string(differ.first, std::min(differ.first + 40, r.out.end()));
}

TEST_F(InsideStream, AFailedWriteIsReported)
{
    std::FILE* in = std::tmpfile();
    std::fputs("1 1 1\n", in);
    std::rewind(in);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    close(pipe_fds[1]);
    info::Output o = info::make_output(pipe_fds[0], 1024); // the read end cannot be written
    std::string error;
    EXPECT_EQ(info::inside_stream(fileno(in), o, SpaceMap(Space::xyz), keys, by_sign, error), 1);
    EXPECT_EQ(error, "standard output: Bad file descriptor");
    close(pipe_fds[0]);
    std::fclose(in);
}

// Lines in CIELAB and xyY: echoed as typed under their units' names, classified at the XYZ they
// stand for, which the plain formulas carry back to the numbers typed.
TEST_F(InsideStream, ColoursInCielabAndXyyAreClassifiedAtTheirXyz)
{
    reached.clear();
    Streamed r = run("100 0 0\n50, 20, -10\n0 0 0\n", 1 << 16, record, Space::lab);
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.out,
        "# L* a* b* optimal srgb p3-d65 adobe-rgb rec2020\n"
        "100 0 0 in in in in in\n"
        "50 20 -10 in in in in in\n"
        "0 0 0 out out out out out\n");
    ASSERT_EQ(reached.size(), 3u);
    // L* 100 is the white itself.
    EXPECT_NEAR(reached[0][0], xxn, 1e-14);
    EXPECT_NEAR(reached[0][1], 1, 1e-14);
    EXPECT_NEAR(reached[0][2], zzn, 1e-14);
    double lab[3];
    xyz_to_lab(reached[1].data(), lab);
    EXPECT_NEAR(lab[0], 50, 1e-12);
    EXPECT_NEAR(lab[1], 20, 1e-12);
    EXPECT_NEAR(lab[2], -10, 1e-12);
    EXPECT_EQ(reached[2], (std::array<double, 3>{0, 0, 0}));

    reached.clear();
    r = run("0.3127 0.329 0.5\n0.64 0.33 0\n", 1 << 16, record, Space::xyy);
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.out,
        "# x y Y optimal srgb p3-d65 adobe-rgb rec2020\n"
        "0.3127 0.329 0.5 in in in in in\n"
        "0.64 0.33 0 out out out out out\n");
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_NEAR(reached[0][0], 0.3127 / 0.329 * 0.5, 1e-15);
    EXPECT_EQ(reached[0][1], 0.5);
    EXPECT_NEAR(reached[0][2], (1 - 0.3127 - 0.329) / 0.329 * 0.5, 1e-15);
    EXPECT_EQ(reached[1], (std::array<double, 3>{0, 0, 0}));
}

// y = 0 gives no colour: a bad line, named by its number after the lines before it are answered;
// so is a colour whose XYZ no double holds.
TEST_F(InsideStream, ALineWithoutAColourInItsSpaceIsBad)
{
    Streamed r = run("0.3 0.3 0.3\n\n0.2 0 0.5\n0.3 0.3 0.3\n", 1 << 16, by_sign, Space::xyy);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "standard input, line 3: y = 0 gives no colour in xyY");
    EXPECT_EQ(r.out, "# x y Y optimal srgb p3-d65 adobe-rgb rec2020\n0.3 0.3 0.3 in in in in in\n");

    r = run("1e300 0 0\n", 1 << 16, by_sign, Space::lab);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "standard input, line 1: the colour's XYZ is too large for a number");
}
