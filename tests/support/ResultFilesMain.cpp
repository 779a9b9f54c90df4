// The test programs' main. Run plainly it is GoogleTest's usual main. With
// VELZAR_TEST_RESULTS naming a folder, the program runs once for the whole
// suite and leaves one small file a test suite there, which the CTest entry
// of that suite reads: its first line "passed", "skipped" or "failed", then
// every test of the suite by name with its result, and what failed. Starting
// a process costs more than most tests, so CTest starts one a suite, not one
// a test, and every test is still reported by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The file of a suite; parameterised names carry '/', which a file name
// cannot (ListTests.cmake names the same files).
std::string ResultFileName(std::string suiteName) {
    for (char& c : suiteName)
        if (c == '/') c = '~';
    return suiteName;
}

std::string FullName(const testing::TestInfo& test) {
    return std::string(test.test_suite_name()) + "." + test.name();
}

class ResultFiles : public testing::EmptyTestEventListener {
public:
    explicit ResultFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void OnTestSuiteStart(const testing::TestSuite&) override {
        lines_.clear();
        anyPassed_ = anyFailed_ = false;
    }

    void OnTestStart(const testing::TestInfo& test) override {
        // Stays when the program dies inside the test.
        Write(test, "failed\n" + lines_ + "failed " + FullName(test) +
                        "\n  the test program ended inside this test (see the run of the whole program)\n");
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        const testing::TestResult& result = *test.result();
        if (result.Skipped()) {
            lines_ += "skipped " + FullName(test) + "\n";
        } else if (result.Passed()) {
            anyPassed_ = true;
            lines_ += "passed " + FullName(test) + "\n";
        } else {
            anyFailed_ = true;
            lines_ += "failed " + FullName(test) + "\n";
            for (int i = 0; i < result.total_part_count(); ++i) {
                const testing::TestPartResult& part = result.GetTestPartResult(i);
                if (!part.failed()) continue;
                std::string message = part.message();
                for (std::size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at + 3))
                    message.replace(at, 1, "\n  ");
                lines_ += "  " + std::string(part.file_name() ? part.file_name() : "?") + ":" +
                          std::to_string(part.line_number()) + ": " + message + "\n";
            }
        }
        Write(test, std::string(anyFailed_ ? "failed" : anyPassed_ ? "passed" : "skipped") + "\n" + lines_);
    }

private:
    void Write(const testing::TestInfo& test, const std::string& text) const {
        std::ofstream(folder_ / ResultFileName(test.test_suite_name()), std::ios::trunc) << text;
    }

    std::filesystem::path folder_;
    std::string lines_;  // the suite's tests so far, one line each and their failures
    bool anyPassed_ = false;
    bool anyFailed_ = false;
};

// A death test's child started afresh runs this main again, with the
// parent's folder named: it must leave the parent's files alone.
bool IsADeathTestChild(int argc, char** argv) {
    constexpr std::string_view kChildFlag = "--gtest_internal_run_death_test";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).substr(0, kChildFlag.size()) == kChildFlag) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool deathTestChild = IsADeathTestChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const char* folder = std::getenv("VELZAR_TEST_RESULTS");
    if (!folder || !*folder || deathTestChild) return RUN_ALL_TESTS();
    // No result of an earlier run may pass for this one.
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    testing::UnitTest::GetInstance()->listeners().Append(new ResultFiles(folder));
    // Failures are each suite's own to report; the run itself went through.
    [[maybe_unused]] const int failed = RUN_ALL_TESTS();
    return 0;
}
