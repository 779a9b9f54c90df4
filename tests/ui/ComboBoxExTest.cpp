// The extended combo box as the system's control is asked: its inner combo
// as its first child, item records through CBEM_* (texts never written past
// the caller's buffer), the combo box messages passed on, the inner combo's
// notices reaching the parent as the box's own, and the plain look of items
// with their indents and images.

#include "ControlFixture.h"

#include "ui/controls/ComboBoxEx.h"
#include "ui/graphics/ImageList.h"

#include "platform/display/DisplayTesting.h"
#include "platform/window/ComboBoxExMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Colours without the top byte: the pictures are made with 0xFF there, and FirstColumnOf masks it
// off before it compares.
constexpr std::uint32_t kImageRed = 0x00FF0000u;
constexpr std::uint32_t kImageBlue = 0x000000FFu;

// Fixture with an image list of two plain pictures, red at index 0 and blue at index 1, so the
// colour found on screen tells which image index was drawn.
struct ComboBoxEx : ControlFixture {
    void SetUp() override {
        ControlFixture::SetUp();
        images = new TImageList(form.get());
        images->SetSize(8, 8);
        // Sixty-four pixels fill one picture of 8 by 8. The order of these two calls gives red
        // index 0 and blue index 1, which MakeBox relies on.
        images->AddPixels(TPixels(64, 0xFF000000u | kImageRed));
        images->AddPixels(TPixels(64, 0xFF000000u | kImageBlue));
    }
    // Gives the box four items with indents 0 to 3. Each has the red picture as its image and the
    // blue one as its selected image, so the two looks can be told apart by colour.
    TComboBoxEx* MakeBox(TComboBoxExStyle style) {
        auto* box = Add<TComboBoxEx>(10, 10, 160);
        box->SetStyle(style);
        box->SetImages(images);
        for (int i = 0; i < 4; ++i) {
            TComboExItem item;
            item.Caption = "Папка " + std::to_string(i);
            item.ImageIndex = 0;
            item.SelectedImageIndex = 1;
            item.Indent = i;
            box->AddItemEx(item);
        }
        return box;
    }
    // Sorts the form's WM_COMMAND messages by the window they name: the box's own give their
    // notice code to codes, and those of the inner combo only raise fromInner. Call it once in a
    // test, since the hook forwards through previous and a second call would make the first hook
    // forward to itself.
    void Listen(TComboBoxEx* box) {
        previous = form->WindowProc;
        form->WindowProc = [this, box](TMessage& m) {
            if (m.Msg == platform::WM_COMMAND) {
                const auto from = reinterpret_cast<platform::HWND>(m.LParam);
                if (from == box->Handle()) codes.push_back(platform::HIWORD(static_cast<platform::DWORD>(m.WParam)));
                if (from == box->Combo().Handle()) ++fromInner;
            }
            previous(m);
        };
    }
    void TearDown() override {
        // The hook captures a box of the finished test, so it comes off before the base fixture
        // tears down.
        if (previous) form->WindowProc = previous;
        ControlFixture::TearDown();
    }
    static platform::LRESULT Send(TWinControl* c, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
        return platform::SendMessage(c->Handle(), msg, w, l);
    }
    // The first column from the left where a row of the window shows `pixel`; -1 when none does.
    static int FirstColumnOf(platform::HWND window, int y, std::uint32_t pixel) {
        // The width comes from the window rectangle, not the client area, so columns count from
        // the outer edge and the frame is part of them.
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        for (int x = 0; x < r.right - r.left; ++x)
            if ((platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu) == pixel) return x;
        return -1;
    }
    TImageList* images = nullptr;
    std::function<void(TMessage&)> previous;
    std::vector<platform::WORD> codes;
    int fromInner = 0;
};

TEST_F(ComboBoxEx, TheInnerComboIsTheFirstChildAndEditableStylesHaveAnEditLine) {
    struct Case {
        TComboBoxExStyle style;
        bool edit;
    } cases[] = {{TComboBoxExStyle::csExDropDown, true},
                 {TComboBoxExStyle::csExSimple, true},
                 {TComboBoxExStyle::csExDropDownList, false}};
    for (const Case& c : cases) {
        auto* box = MakeBox(c.style);
        ShowForm();
        // The inner combo is found by message, through the window tree and through Combo(), and
        // the three answers must be the same window.
        const auto inner = reinterpret_cast<platform::HWND>(Send(box, platform::CBEM_GETCOMBOCONTROL));
        EXPECT_EQ(inner, platform::GetWindow(box->Handle(), platform::GW_CHILD));
        EXPECT_EQ(inner, box->Combo().Handle());
        // The answer is null for the list style, whose box has no edit line.
        const auto edit = reinterpret_cast<platform::HWND>(Send(box, platform::CBEM_GETEDITCONTROL));
        EXPECT_EQ(edit != nullptr, c.edit);
        // Every style's items come to the box to be drawn.
        EXPECT_NE(platform::GetWindowLongPtr(inner, platform::GWL_STYLE) & platform::CBS_OWNERDRAWFIXED, 0);
        delete box;
    }
}

TEST_F(ComboBoxEx, ItemRecordsGoInAndComeBackAndTextsNeverOverrunTheBuffer) {
    auto* box = Add<TComboBoxEx>(10, 10, 160);
    ShowForm();
    char text[] = "Корень";
    platform::COMBOBOXEXITEMA record;
    record.mask = platform::CBEIF_TEXT | platform::CBEIF_IMAGE | platform::CBEIF_INDENT | platform::CBEIF_LPARAM;
    // An index of -1 adds at the end. The box is still empty, so the new item's index, which is
    // the answer, is 0.
    record.iItem = -1;
    record.pszText = text;
    record.iImage = 3;
    record.iIndent = 2;
    record.lParam = 77;
    EXPECT_EQ(Send(box, platform::CBEM_INSERTITEMA, 0, reinterpret_cast<platform::LPARAM>(&record)), 0);
    char first[] = "Диск";
    record.pszText = first;
    // Inserting at 0 pushes "Корень" to index 1. The record is used again, so this item gets the
    // same image, indent and lParam.
    record.iItem = 0;
    EXPECT_EQ(Send(box, platform::CBEM_INSERTITEMA, 0, reinterpret_cast<platform::LPARAM>(&record)), 0);
    // Only -1 has the meaning of "at the end" here: -5 is refused, and the count below shows that
    // nothing was added.
    record.iItem = -5;
    EXPECT_EQ(Send(box, platform::CBEM_INSERTITEMA, 0, reinterpret_cast<platform::LPARAM>(&record)), platform::CB_ERR);
    ASSERT_EQ(box->ItemCount(), 2);
    EXPECT_EQ(Send(box, platform::CB_GETCOUNT), 2) << "the inner combo holds the same items";
    EXPECT_EQ(box->ItemEx(1).Caption, "Корень");
    EXPECT_EQ(box->ItemEx(1).Indent, 2);
    EXPECT_EQ(box->ItemEx(1).SelectedImageIndex, -1) << "not in the mask: left as it was";

    // "Корень" is twelve bytes in UTF-8, two a letter, and the ending zero takes one more. So 13
    // holds it all, 12 leaves eleven bytes and room for five letters, 4 and 3 hold one letter, and
    // 2 holds none, because a letter is not split.
    struct Case {
        int size;
        std::string expected;
    } cases[] = {{64, "Корень"}, {13, "Корень"}, {12, "Корен"}, {4, "К"}, {3, "К"}, {2, ""}, {1, ""}};
    for (const Case& c : cases) {
        // Four more bytes than the control is told of, filled with '#', so that a write past the
        // stated size leaves a trace.
        std::vector<char> buffer(static_cast<std::size_t>(c.size) + 4, '#');
        platform::COMBOBOXEXITEMA read;
        read.mask = platform::CBEIF_TEXT | platform::CBEIF_IMAGE | platform::CBEIF_INDENT | platform::CBEIF_LPARAM;
        read.iItem = 1;
        read.pszText = buffer.data();
        read.cchTextMax = c.size;
        EXPECT_EQ(Send(box, platform::CBEM_GETITEMA, 0, reinterpret_cast<platform::LPARAM>(&read)), 1);
        EXPECT_EQ(std::string(buffer.data()), c.expected) << "buffer of " << c.size;
        for (std::size_t i = static_cast<std::size_t>(c.size); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << "written past a buffer of " << c.size;
        // The numbers come back in full even when the text had to be cut.
        EXPECT_EQ(read.iImage, 3);
        EXPECT_EQ(read.iIndent, 2);
        EXPECT_EQ(read.lParam, 77);
    }

    platform::COMBOBOXEXITEMA change;
    // Only the indent is named in the mask, so the caption must outlive the change.
    change.mask = platform::CBEIF_INDENT;
    change.iItem = 0;
    change.iIndent = 5;
    EXPECT_EQ(Send(box, platform::CBEM_SETITEMA, 0, reinterpret_cast<platform::LPARAM>(&change)), 1);
    EXPECT_EQ(box->ItemEx(0).Indent, 5);
    EXPECT_EQ(box->ItemEx(0).Caption, "Диск");
    // With two items, index 2 is the first that is not there. Setting and reading both refuse it.
    change.iItem = 2;
    EXPECT_EQ(Send(box, platform::CBEM_SETITEMA, 0, reinterpret_cast<platform::LPARAM>(&change)), platform::CB_ERR);
    EXPECT_EQ(Send(box, platform::CBEM_GETITEMA, 0, reinterpret_cast<platform::LPARAM>(&change)), platform::CB_ERR);
    // The answer is the number of items left. The item behind moves up to index 0, and the count
    // at the end shows that the inner combo lost its item too.
    EXPECT_EQ(Send(box, platform::CBEM_DELETEITEM, 0), 1);
    EXPECT_EQ(box->ItemEx(0).Caption, "Корень");
    EXPECT_EQ(Send(box, platform::CBEM_DELETEITEM, 4), platform::CB_ERR);
    EXPECT_EQ(Send(box, platform::CB_GETCOUNT), 1);
}

TEST_F(ComboBoxEx, TheParentHearsTheInnerCombosNoticesAsTheBoxsOwn) {
    auto* box = MakeBox(TComboBoxExStyle::csExDropDownList);
    std::vector<std::string> events;
    // The change starts in the inner combo, so the handler checks that the box is named as the
    // sender.
    box->OnChange = [&](TObject* sender) { events.push_back(sender == box ? "change" : "change from another"); };
    box->OnDropDown = [&](TObject*) { events.push_back("drop"); };
    box->OnCloseUp = [&](TObject*) { events.push_back("close"); };
    ShowForm();
    Listen(box);
    ClickAt(box, 20, 10);
    ASSERT_TRUE(box->DroppedDown());
    const int row = box->ItemHeight();
    // Two and a half rows below the box is the middle of item 2. No item was chosen before, so
    // this pick is a real change.
    ClickAt(box, 20, box->Height() + 2 * row + row / 2);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(box->Text(), "Папка 2");
    EXPECT_EQ(codes, (std::vector<platform::WORD>{platform::CBN_DROPDOWN, platform::CBN_SELCHANGE,
                                                  platform::CBN_CLOSEUP}));
    EXPECT_EQ(fromInner, 0) << "the inner combo's own window is not named to the parent";
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "change", "close"}));
    // Combo box messages to the box reach the inner combo.
    EXPECT_EQ(Send(box, platform::CB_GETCURSEL), 2);
    EXPECT_EQ(Send(box, platform::CB_SETCURSEL, 1), 1);
    EXPECT_EQ(box->ItemIndex(), 1);
}

TEST_F(ComboBoxEx, ListItemsShowTheirImageAfterTheirIndentAndTheEditAreaTheSelectedImage) {
    auto* box = MakeBox(TComboBoxExStyle::csExDropDownList);
    box->SetItemIndex(0);
    ShowForm();
    // With pictures 8 high a row is at least 10, so the middle of a row, where the pixels are read
    // below, crosses the picture.
    EXPECT_GE(box->ItemHeight(), images->Height() + 2);
    box->SetDroppedDown(true);
    // The list has to be painted before its pixels can be read.
    Pump();
    const platform::HWND list = box->Combo().ListWindow()->Handle();
    const int row = box->ItemHeight();
    // One pixel of frame, two of inset, ten a step of indent.
    for (int i = 0; i < 4; ++i) {
        // The 1 is the list's top frame, followed by the rows above and half of this one. Item 3
        // is expected at column 1 + 2 + 30 = 33. Item 0 is the chosen one and still shows its
        // plain red image in the list.
        const int y = 1 + i * row + row / 2;
        EXPECT_EQ(FirstColumnOf(list, y, kImageRed), 1 + 2 + 10 * i) << "item " << i;
    }
    box->SetDroppedDown(false);
    Pump();
    // The closed box shows the chosen item's selected image.
    const int middle = box->Height() / 2;
    EXPECT_GE(FirstColumnOf(box->Handle(), middle, kImageBlue), 0);
    // No red at all: the selected image takes the place of the plain one and is not drawn beside
    // it.
    EXPECT_EQ(FirstColumnOf(box->Handle(), middle, kImageRed), -1);
}

}  // namespace

TEST_F(ComboBoxEx, ImagesGiveWayToAnotherListOrToNone) {
    TComboBoxEx* box = MakeBox(TComboBoxExStyle::csExDropDownList);
    auto* other = new TImageList(form.get());
    other->SetSize(12, 12);
    // Takes the place of the list that MakeBox gave the box, with pictures of another size.
    box->SetImages(other);
    EXPECT_EQ(box->Images(), other);
    delete images;  // the box no longer hears from the first list
    // The fixture's pointer is cleared along with the list, so it does not point to a deleted
    // object.
    images = nullptr;
    box->SetImages(nullptr);
    EXPECT_EQ(box->Images(), nullptr);
    // The box has already let go of this list, so deleting it must leave the answer at null.
    delete other;
    EXPECT_EQ(box->Images(), nullptr);
}
