// Messages between two programs on one X desktop, each with its own
// connection to a private server: one finds the other's window by its title,
// sends it a message with or without a data block and takes its answer.

#include "platform/display/X11Messages.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "tests/support/PrivateXServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using platform::ForeignWindow;
using platform::LPARAM;
using platform::LRESULT;
using platform::X11MessageLink;
using platform::X11WindowMessage;

// Two message links on one private server: program_ sends and searches, other_ owns the windows
// and answers. The server is shared by the whole suite, while each test opens its own links.
class X11Messages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without an installed server the pointer stays null, and SetUp then skips each test.
        if (PrivateXServer::Installed()) server_ = new PrivateXServer;
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << "no Xvfb";
        program_ = X11MessageLink::Open(server_->Name().c_str());
        other_ = X11MessageLink::Open(server_->Name().c_str());
        ASSERT_TRUE(program_ && other_);
    }

    ::Display* Other() const { return static_cast<::Display*>(other_->Connection()); }

    // A window of the other program, under `parent` (0: the root).
    ::Window MakeWindow(::Window parent = 0) {
        ::Window window = XCreateSimpleWindow(Other(), parent ? parent : DefaultRootWindow(Other()), 0, 0, 40, 30, 0,
                                              0, 0);
        // Sends the request off without waiting for the server to carry it out; a test that
        // depends on the result calls XSync itself.
        XFlush(Other());
        return window;
    }
    // Sets the UTF-8 title property, which is separate from the WM_NAME that XStoreName writes, so
    // the two ways of naming a window can be tested apart.
    void SetNetTitle(::Window window, const std::string& title) {
        XChangeProperty(Other(), window, XInternAtom(Other(), "_NET_WM_NAME", False),
                        XInternAtom(Other(), "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        XFlush(Other());
    }

    // The other program's side: takes the next message that comes to it
    // (within `waitMs`) and answers it with what `reply` gives, or stays
    // silent when that gives none.
    std::thread Answering(std::function<std::optional<LRESULT>(const X11WindowMessage&)> reply, int waitMs = 5000) {
        // The thread reads events from other_'s connection and fills `received` without a lock, so
        // a test must join it before looking at `received` or using that connection again. It ends
        // after one message, answered or not, or when the time is up.
        return std::thread([this, reply, waitMs] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
            while (std::chrono::steady_clock::now() < until) {
                // XNextEvent blocks on an empty queue, which would defeat the deadline, so it is
                // called only while XPending reports events. Events that are not messages are
                // dropped.
                while (XPending(Other())) {
                    XEvent event;
                    XNextEvent(Other(), &event);
                    if (auto message = platform::X11WindowMessageOf(Other(), event)) {
                        received.push_back(*message);
                        // The reply runs before the answer goes out, so it can still read the
                        // message's data block.
                        if (auto result = reply(*message)) other_->Answer(*message, *result);
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }

    std::vector<X11WindowMessage> received;
    static inline PrivateXServer* server_ = nullptr;
    std::unique_ptr<X11MessageLink> program_;
    std::unique_ptr<X11MessageLink> other_;
};

TEST_F(X11Messages, FindsATopLevelWindowByItsWholeTitleInAnyOfItsPlaces) {
    const ::Window plain = MakeWindow();
    XStoreName(Other(), plain, "Skin Editor");
    const ::Window named = MakeWindow();
    SetNetTitle(named, "Редактор обложек");
    // A window manager's frame holds the client; the client's list names it.
    const ::Window frame = MakeWindow();
    const ::Window framed = MakeWindow(frame);
    XStoreName(Other(), framed, "Framed");
    // Three levels below the root, one deeper than the framed window, and named in the client list
    // written next.
    const ::Window deep = MakeWindow(MakeWindow(MakeWindow()));
    SetNetTitle(deep, "Listed");
    // Format 32 property data is passed as an array of long, hence the conversion of the window
    // id.
    const long listed[] = {static_cast<long>(deep)};
    XChangeProperty(Other(), DefaultRootWindow(Other()), XInternAtom(Other(), "_NET_CLIENT_LIST", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(listed), 1);
    XSync(Other(), False);
    struct Case {
        const char* title;
        ForeignWindow found;
    };
    // The last two cases ask for a beginning of a title and for a title with a space added;
    // neither may match "Skin Editor".
    for (const Case& c : {Case{"Skin Editor", plain}, Case{"Редактор обложек", named}, Case{"Framed", framed},
                          Case{"Listed", deep}, Case{"Skin", 0}, Case{"Skin Editor ", 0}})
        EXPECT_EQ(program_->FindTopLevel(c.title), c.found) << c.title;
    // The root window outlives this test because the server is shared, so the list would otherwise
    // stay for the tests that follow.
    XDeleteProperty(Other(), DefaultRootWindow(Other()), XInternAtom(Other(), "_NET_CLIENT_LIST", False));
    XSync(Other(), False);
}

TEST_F(X11Messages, AMessageGetsItsAnswerAndTheReceiverLearnsWhereToAnswer) {
    // The answer is 1 only if wParam arrived as 3, so the value checked at the end depends on the
    // message as received.
    std::thread other = Answering([](const X11WindowMessage& m) { return LRESULT(m.wParam == 3 ? 1 : 0); });
    const std::optional<LRESULT> answer = program_->Send(other_->Window(), 0xA400, 3, 0x1234567, 5000);
    other.join();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, 0xA400u);
    EXPECT_EQ(received[0].wParam, 3u);
    EXPECT_EQ(received[0].lParam, 0x1234567);
    EXPECT_EQ(received[0].answerTo, program_->Window());
    EXPECT_EQ(answer, LRESULT(1));
}

TEST_F(X11Messages, ADataBlockWaitsBesideItsMessageUntilAnswered) {
    std::vector<char> block(30646);
    // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so a piece lost or
    // moved by any other distance shows up in the comparison.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + 1);
    std::optional<std::vector<char>> got;
    std::optional<std::vector<char>> cut;
    std::thread other = Answering([&](const X11WindowMessage& m) {
        got = other_->DataBlockOf(m);
        X11WindowMessage longer = m;
        // lParam carries the block's size, so this copy claims 30647 bytes where 30646 were sent,
        // and must get no block at all.
        ++longer.lParam;
        cut = other_->DataBlockOf(longer);
        return LRESULT(got ? 1 : 0);
    });
    // The lParam given here is 0, yet the receiver sees the block's size: Send puts it there when
    // a block goes along.
    EXPECT_EQ(program_->Send(other_->Window(), platform::WM_COPYDATA, 7, 0, 5000, &block), LRESULT(1));
    other.join();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].lParam, static_cast<LPARAM>(block.size()));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, block);
    EXPECT_FALSE(cut.has_value()) << "a block shorter than its message says";
    // Answered, the block is gone.
    X11WindowMessage again = received[0];
    EXPECT_FALSE(other_->DataBlockOf(again).has_value());
}

TEST_F(X11Messages, SilenceOrAWindowGoneGivesNoAnswer) {
    std::thread silent = Answering([](const X11WindowMessage&) { return std::optional<LRESULT>(); });
    // The sender gives up after 300 ms. That `received` holds one message afterwards shows that it
    // was delivered and only the answer was missing.
    EXPECT_EQ(program_->Send(other_->Window(), 0xA400, 3, 0, 300), std::nullopt);
    silent.join();
    EXPECT_EQ(received.size(), 1u);
    const ::Window gone = MakeWindow();
    XDestroyWindow(Other(), gone);
    // Makes sure the window is really destroyed before the other connection sends to its id.
    XSync(Other(), False);
    EXPECT_EQ(program_->Send(gone, 0xA400, 3, 0, 5000), std::nullopt);
    EXPECT_EQ(program_->FindTopLevel("nothing"), 0u);
}

}  // namespace
