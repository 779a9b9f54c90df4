/*
 * Checks the header control's window through the messages it answers and the notices it sends.
 * Gesture plays mouse input to the header, the header tells its parent by WM_NOTIFY, and the
 * parent writes the notice down and returns an answer that lets the change pass or refuses it.
 * Widths and Order then read back what the header kept. MakeHeader has to run first in each test,
 * since it creates the two windows the other helpers rely on.
 */
#include "ControlFixture.h"

#include "ui/controls/ListViewHeader.h"
#include "ui/controls/Panels.h"

#include "platform/window/HeaderMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClasses.h"

#include <map>

namespace {

// A panel that writes down every header notice it gets and refuses the ones it is told to.
class THeaderNoticeTrace : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<std::string> trace;
    // Keyed by notice code. A code with no entry is answered with 0, which lets the header go on;
    // the tests use 1 to refuse.
    std::map<platform::UINT, platform::LRESULT> answers;

    void WndProc(TMessage& m) override {
        if (m.Msg == platform::WM_NOTIFY) {
            const auto& notice = *reinterpret_cast<const platform::NMHEADERA*>(m.LParam);
            static const std::map<platform::UINT, std::string> names = {
                {platform::HDN_BEGINTRACKA, "begintrack"}, {platform::HDN_TRACKA, "track"},
                {platform::HDN_ENDTRACKA, "endtrack"},     {platform::HDN_ITEMCHANGEDA, "changed"},
                {platform::HDN_ITEMCLICKA, "click"},       {platform::HDN_BEGINDRAG, "begindrag"},
                {platform::HDN_ENDDRAG, "enddrag"}};
            // A line is the notice's name and item index, then ":" and the width or "@" and the
            // display position where the item's mask marks them as filled in, as in "track0:80" or
            // "enddrag0@2". A code that is not in the table makes at() throw.
            std::string line = names.at(notice.hdr.code) + std::to_string(notice.iItem);
            if (notice.pitem && (notice.pitem->mask & platform::HDI_WIDTH))
                line += ":" + std::to_string(notice.pitem->cxy);
            if (notice.pitem && (notice.pitem->mask & platform::HDI_ORDER))
                line += "@" + std::to_string(notice.pitem->iOrder);
            trace.push_back(line);
            auto answer = answers.find(notice.hdr.code);
            // The result goes back to the header as the answer to its notice, so it decides
            // whether the change goes ahead. The panel's own handler does not see the notice.
            m.Result = answer == answers.end() ? 0 : answer->second;
            return;
        }
        TPanel::WndProc(m);
    }
};

class HeaderWindow : public ControlFixture {
protected:
    // Three items, 60, 80 and 40 wide, on a panel that traces what the header tells it.
    void MakeHeader(platform::DWORD style) {
        parent = Add<THeaderNoticeTrace>(10, 10, 300, 60);
        ShowForm();
        header = THeaderWindow::Create(parent->Handle(), style, {0, 0, 300, 20});
        ASSERT_NE(header, nullptr);
        int index = 0;
        for (auto [text, width] : {std::pair{"А", 60}, std::pair{"Б", 80}, std::pair{"В", 40}}) {
            std::string caption = text;
            platform::HDITEMA item;
            item.mask = platform::HDI_TEXT | platform::HDI_WIDTH;
            item.pszText = caption.data();
            item.cxy = width;
            EXPECT_EQ(Send(platform::HDM_INSERTITEMA, index, &item), index);
            ++index;
        }
    }
    template <class T>
    platform::LRESULT Send(platform::UINT message, platform::WPARAM wParam, T* lParam) const {
        return platform::SendMessage(header, message, wParam, reinterpret_cast<platform::LPARAM>(lParam));
    }
    std::vector<int> Widths() const {
        std::vector<int> out;
        for (int k = 0; k < 3; ++k) {
            platform::HDITEMA item;
            item.mask = platform::HDI_WIDTH;
            Send(platform::HDM_GETITEMA, k, &item);
            out.push_back(item.cxy);
        }
        return out;
    }
    // Element k is the index of the item shown at position k from the left: {1, 2, 0} means that
    // item 0 is shown last.
    std::vector<int> Order() const {
        std::vector<int> out(3);
        Send(platform::HDM_GETORDERARRAY, 3, out.data());
        return out;
    }
    // Press at the first header point, move through the others, let go at the last.
    void Gesture(const std::vector<int>& xs) const {
        bool first = true;
        for (int x : xs) {
            platform::POINT p{x, 10};
            platform::ClientToScreen(header, &p);
            platform::testing::MoveMouse(p.x, p.y);
            // The queue is run after each move and after the press, so the header handles one
            // point before the next arrives.
            Pump();
            if (first) platform::testing::PressMouse(0);
            first = false;
            Pump();
        }
        platform::testing::ReleaseMouse(0);
        Pump();
    }
    THeaderNoticeTrace* parent = nullptr;
    platform::HWND header = nullptr;
};

TEST_F(HeaderWindow, MouseGesturesAreToldToTheParentAndChangeTheItems) {
    struct Case {
        const char* name;
        platform::DWORD style;
        std::map<platform::UINT, platform::LRESULT> answers;
        std::vector<int> xs;
        std::vector<std::string> trace;
        std::vector<int> widths, order;
    };
    constexpr platform::DWORD Buttons = platform::HDS_BUTTONS;
    constexpr platform::DWORD Both = platform::HDS_BUTTONS | platform::HDS_DRAGDROP;
    // The dividers stand at 60, 140 and 180. Pressing at 61 holds the first one 1 pixel off, so a
    // move to 81 makes the width 80. Pressing at 141 and moving to 30 would take item 1 below
    // zero, and its width stops at 0. A move from 30 to 32 is still a click, while one to 40
    // starts a drag. Dropping at 170, in the right half of item 2, puts item 0 at position 2.
    const Case cases[] = {
        {"divider dragged right",
         Both,
         {},
         {61, 81, 101},
         {"begintrack0:60", "track0:80", "changed0:80", "track0:100", "changed0:100", "endtrack0:100"},
         {100, 80, 40},
         {0, 1, 2}},
        {"divider dragged past the item's left edge", Both, {}, {141, 30}, {"begintrack1:80", "track1:0", "changed1:0",
                                                                      "endtrack1:0"}, {60, 0, 40}, {0, 1, 2}},
        {"track refused", Both, {{platform::HDN_BEGINTRACKA, 1}}, {61, 81}, {"begintrack0:60"}, {60, 80, 40}, {0, 1, 2}},
        {"each new width refused",
         Both,
         {{platform::HDN_TRACKA, 1}},
         {61, 81},
         {"begintrack0:60", "track0:80", "endtrack0:60"},
         {60, 80, 40},
         {0, 1, 2}},
        {"item clicked", Both, {}, {30, 32}, {"click0"}, {60, 80, 40}, {0, 1, 2}},
        {"released over another item", Buttons, {}, {30, 32, 100}, {}, {60, 80, 40}, {0, 1, 2}},
        {"item dragged to the end", Both, {}, {30, 40, 170}, {"begindrag0", "enddrag0@2"}, {60, 80, 40}, {1, 2, 0}},
        {"item dragged to the front", Both, {}, {160, 150, 5}, {"begindrag2", "enddrag2@0"}, {60, 80, 40}, {2, 0, 1}},
        {"drop refused", Both, {{platform::HDN_ENDDRAG, 1}}, {30, 40, 170}, {"begindrag0", "enddrag0@2"}, {60, 80, 40},
         {0, 1, 2}},
        {"drag refused: a click elsewhere is no click", Both, {{platform::HDN_BEGINDRAG, 1}}, {30, 40, 100},
         {"begindrag0"}, {60, 80, 40}, {0, 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // Each case gets a new panel and header, so the trace starts empty and the widths are 60,
        // 80 and 40 again. The answers can be set only after this, as they belong to the new
        // panel.
        MakeHeader(k.style);
        parent->answers = k.answers;
        Gesture(k.xs);
        EXPECT_EQ(parent->trace, k.trace);
        EXPECT_EQ(Widths(), k.widths);
        EXPECT_EQ(Order(), k.order);
        EXPECT_EQ(THeaderWindow::PressedItem(header), -1);
        EXPECT_EQ(THeaderWindow::TrackedItem(header), -1);
        TearDown();
    }
}

TEST_F(HeaderWindow, ItemsAreReadBackAndPlacedInTheirDisplayOrder) {
    MakeHeader(platform::HDS_BUTTONS);
    EXPECT_EQ(Send<void>(platform::HDM_GETITEMCOUNT, 0, nullptr), 3);
    // The letter takes two bytes in UTF-8, which with the closing zero makes three.
    char text[3] = {};
    platform::HDITEMA item;
    item.mask = platform::HDI_TEXT | platform::HDI_FORMAT | platform::HDI_ORDER;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(Send(platform::HDM_GETITEMA, 1, &item));
    EXPECT_STREQ(text, "Б") << "the text fills the buffer and ends with a zero";
    EXPECT_EQ(item.iOrder, 1);
    EXPECT_FALSE(Send(platform::HDM_GETITEMA, 3, &item)) << "no such item";

    int reordered[] = {2, 0, 1};
    ASSERT_TRUE(Send(platform::HDM_SETORDERARRAY, 3, reordered));
    int twice[] = {0, 0, 1};
    EXPECT_FALSE(Send(platform::HDM_SETORDERARRAY, 3, twice)) << "every item exactly once";
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Send<void>(platform::HDM_ORDERTOINDEX, 0, nullptr), 2);
    platform::RECT r;
    // Item 2 comes first and is 40 wide, so item 0 with its 60 reaches from 40 to 100.
    ASSERT_TRUE(Send(platform::HDM_GETITEMRECT, 0, &r));
    EXPECT_EQ(r, (platform::RECT{40, 0, 100, 20})) << "item 0 now follows item 2";

    // An item inserted in front shifts the indexes the order holds.
    platform::HDITEMA first;
    first.mask = platform::HDI_WIDTH;
    first.cxy = 10;
    EXPECT_EQ(Send(platform::HDM_INSERTITEMA, 0, &first), 0);
    std::vector<int> order(4);
    Send(platform::HDM_GETORDERARRAY, 4, order.data());
    // The indexes 2, 0, 1 each went up by one, and the new item is shown last although its index
    // is 0. Deleting it takes the others down again.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
    EXPECT_TRUE(Send<void>(platform::HDM_DELETEITEM, 0, nullptr));
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1}));
}

TEST_F(HeaderWindow, HitTestsNameTheItemAndWhereOnIt) {
    MakeHeader(platform::HDS_BUTTONS);
    platform::HDITEMA closed;
    closed.mask = platform::HDI_WIDTH;
    closed.cxy = 0;
    Send(platform::HDM_SETITEMA, 1, &closed);  // items at 0-60, 60-60, 60-100
    struct Case {
        int x, y;
        int item;
        platform::UINT flags;
    };
    // At 62 the closed item 1 is named and not item 0, although both end at 60: just right of the
    // divider is the place to pull a hidden item open. 99 is a pixel before the end of item 2, 150
    // lies past the items but inside the header's 300 pixels, and 301 lies outside it.
    const Case cases[] = {
        {30, 5, 0, platform::HHT_ONHEADER},     {99, 5, 2, platform::HHT_ONDIVIDER},
        {62, 5, 1, platform::HHT_ONDIVOPEN},    {150, 5, -1, platform::HHT_NOWHERE},
        {-3, 5, -1, platform::HHT_TOLEFT},      {30, 25, -1, platform::HHT_NOWHERE},
        {301, 5, -1, platform::HHT_TORIGHT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        platform::HDHITTESTINFO info{{k.x, k.y}};
        EXPECT_EQ(Send(platform::HDM_HITTEST, 0, &info), k.item);
        EXPECT_EQ(info.iItem, k.item);
        EXPECT_EQ(info.flags, k.flags);
    }
    char name[32] = {};
    platform::GetClassName(header, name, sizeof name);
    EXPECT_STREQ(name, "SysHeader32");
}

}  // namespace
