// The velzar-emulator program running beside this test, reached through its
// socket as the ground program reaches it, and steered through its input.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/HidTestCalls.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// The program with pipes to its standard input and output.
class EmulatorProgram {
public:
    // Starts the program at once. If a pipe cannot be made, no process is started and pid_ stays
    // -1, which the destructor checks for.
    explicit EmulatorProgram(const std::vector<std::string>& arguments) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        // The child takes the pipes as its standard input and output and drops the parent's ends:
        // holding the writing end of its own input, it would never see that input end. A failed
        // execv exits with 127.
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            std::vector<char*> argv = {const_cast<char*>(VELZAR_EMULATOR_PROGRAM)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The child's ends are closed here first, so that reading reaches an end when the program
        // exits, not a wait on this process's own copy.
        input_ = ::fdopen(toChild[1], "w");
        output_ = ::fdopen(fromChild[0], "r");
    }
    ~EmulatorProgram() {
        // A program that Wait has already collected must not be signalled, as its process id may
        // belong to another by then.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (input_) std::fclose(input_);
        if (output_) std::fclose(output_);
    }

    // The next line the program writes, without its line end; empty at its end.
    std::string ReadLine() {
        char line[4096];
        // Blocks until a whole line is there. An empty line and the end of the output both give an
        // empty string.
        if (!output_ || !std::fgets(line, sizeof line, output_)) return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Sends a command and gives the program's answer.
    std::string Command(const std::string& command) {
        std::fprintf(input_, "%s\n", command.c_str());
        // A stream to a pipe is buffered: without the flush the command would stay here while
        // ReadLine waits for its answer.
        std::fflush(input_);
        return ReadLine();
    }
    // The exit status once the program has ended.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        // The raw status of waitpid, to be read with WIFEXITED and WEXITSTATUS.
        return status;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};

}  // namespace

TEST(EmulatorProgram, ServesTheHidLayerBesideThisProcessAndFollowsItsCommands) {
    TempFolder folder;
    folder.Write("LOG00001.log", std::string(256, '\x42'));
    std::string socket = (folder.Path() / "hid.sock").string();
    EmulatorProgram program({"--socket", socket, "--kind", "flight", "--logs", folder.Path().string()});
    // Waiting for this line keeps the test from looking for devices before the program is ready to
    // serve them.
    ASSERT_EQ(program.ReadLine(), "ready " + socket);
    ScopedEnvironment environment;
    environment.Set(HID_EMULATOR_VARIABLE, socket);

    std::string path = PathOfProduct("Velzar flight controller");
    ASSERT_FALSE(path.empty());
    {
        HidHandle handle(path);
        auto info = Ask(handle.Get(), Request(7, 1, {}, 3));
        ASSERT_TRUE(info);
        EXPECT_EQ((*info)[5], 1) << "one file from the folder";
        auto data = Ask(handle.Get(), Request(7, 3, {0, 0, 0, 0, 0}, 8));
        ASSERT_TRUE(data);
        EXPECT_EQ((*data)[5], 0x42);

        // One answer is lost and the next request is served again.
        EXPECT_EQ(program.Command("fault no-answer count=1"), "ok");
        EXPECT_FALSE(Ask(handle.Get(), Request(7, 1, {}, 3), 100));
        EXPECT_TRUE(Ask(handle.Get(), Request(7, 1, {}, 3)));

        EXPECT_EQ(program.Command("unplug"), "ok");
        EXPECT_FALSE(Send(handle.Get(), Request(7, 1, {}, 3)));
        // Read straight after the failed Send, before another call can change it.
        EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    }
    EXPECT_TRUE(HidGetInterfaces().empty());
    EXPECT_EQ(program.Command("kind boot"), "ok");
    EXPECT_FALSE(PathOfProduct("Velzar mini bootloader").empty());
    // Found at position 0, that is, the answer starts with "error:".
    EXPECT_EQ(program.Command("frobnicate").rfind("error:", 0), 0u);

    EXPECT_EQ(program.Command("quit"), "ok");
    EXPECT_EQ(program.ReadLine(), "stopped");
    int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(HidGetInterfaces().empty()) << "the program took its socket with it";
}

TEST(EmulatorProgram, RefusesUnknownOptions) {
    EmulatorProgram program({"--colour", "blue"});
    int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status));
    // 2 is the program's own refusal; 127 would mean that it never started.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
