#pragma once
// An X server of the test's own (Xvfb), on the first free display number of
// VELZAR_E2E_DISPLAYS ("FIRST-LAST") when that is set, else on one the
// server finds free itself. It ends with the object, or with the test
// program however that ends; it does not reset as its last client leaves,
// which would refuse the next test's connection for a moment.

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class PrivateXServer {
public:
    static constexpr const char* Server = "/usr/bin/Xvfb";
    static constexpr int StartMs = 20000;

    static bool Installed() { return ::access(Server, X_OK) == 0; }

    // Throws when no server comes up.
    PrivateXServer() {
        if (const char* range = std::getenv("VELZAR_E2E_DISPLAYS")) {
            int first = 0, last = 0;
            if (std::sscanf(range, "%d-%d", &first, &last) == 2)
                for (int number = first; number <= last && name_.empty(); ++number) TryNumber(number);
        } else {
            TryAnyNumber();
        }
        if (name_.empty()) throw std::runtime_error("no private X server started");
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N"
    const std::string& Name() const { return name_; }

private:
    void Start(const std::string& display, int displayFd) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(displayFd);
        if (displayFd >= 0)
            ::execl(Server, Server, "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
        else
            ::execl(Server, Server, display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // True once `display` takes connections; false when the server ended first.
    bool Answers(const std::string& display) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartMs);
        while (std::chrono::steady_clock::now() < until) {
            if (::Display* connection = XOpenDisplay(display.c_str())) {
                XCloseDisplay(connection);
                return true;
            }
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void TryNumber(int number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (::access(lock.c_str(), F_OK) == 0) return;
        const std::string display = ":" + std::to_string(number);
        Start(display, -1);
        // Another server may have taken the number meanwhile: the lock names ours.
        if (Answers(display) && LockHolder(lock) == pid_) name_ = display;
        else Forget();
    }

    static pid_t LockHolder(const std::string& lock) {
        std::FILE* file = std::fopen(lock.c_str(), "r");
        if (!file) return -1;
        int pid = -1;
        if (std::fscanf(file, "%d", &pid) != 1) pid = -1;
        std::fclose(file);
        return pid;
    }

    void TryAnyNumber() {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        Start("", pipe[1]);
        ::close(pipe[1]);
        char number[16] = {};
        const ssize_t got = ::read(pipe[0], number, sizeof number - 1);
        ::close(pipe[0]);
        const std::string display = got > 0 ? ":" + std::to_string(std::atoi(number)) : std::string();
        if (!display.empty() && Answers(display)) name_ = display;
        else Forget();
    }

    void Forget() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    std::string name_;
    pid_t pid_ = -1;
};
