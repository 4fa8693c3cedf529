#include "info/inside.h"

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
Streamed run(const std::string& input, std::size_t out_capacity = 1 << 16)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    info::Output o = info::make_output(fileno(out), out_capacity);
    Streamed r;
    r.status = info::inside_stream(fileno(in), o, keys, by_sign, r.error);
    std::rewind(out);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        r.out.append(buffer, n);
    std::fclose(in);
    std::fclose(out);
    return r;
}

const std::string header = "# x y z optimal srgb p3-d65 adobe-rgb rec2020\n";

} // namespace

TEST(InsideStream, OneAnswerPerTripleWithTheNumbersAsTyped)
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

TEST(InsideStream, EmptyInputGivesTheHeaderOnly)
{
    EXPECT_EQ(run("").out, header);
    EXPECT_EQ(run("\n# nothing\n").out, header);
}

TEST(InsideStream, ABadLineIsNamedByNumberAfterTheLinesBeforeItAreAnswered)
{
    const Streamed r = run("1 1 1\n# comment\n\n1 2\n1 1 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "standard input, line 4: expected three numbers, found 2");
    EXPECT_EQ(r.out, header + "1 1 1 in in in in in\n");

    EXPECT_EQ(run("1 1 1\n1 1 nan").error, "standard input, line 2: 'nan' is not a finite number");
}

TEST(InsideStream, LinesAcrossReadBlocksAndTheOutputBufferStayWhole)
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

TEST(InsideStream, AFailedWriteIsReported)
{
    std::FILE* in = std::tmpfile();
    std::fputs("1 1 1\n", in);
    std::rewind(in);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    close(pipe_fds[1]);
    info::Output o = info::make_output(pipe_fds[0], 1024); // the read end cannot be written
    std::string error;
    EXPECT_EQ(info::inside_stream(fileno(in), o, keys, by_sign, error), 1);
    EXPECT_EQ(error, "standard output: Bad file descriptor");
    close(pipe_fds[0]);
    std::fclose(in);
}
