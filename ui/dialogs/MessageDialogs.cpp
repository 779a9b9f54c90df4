/*
 * Builds message boxes as forms and runs them. There are two ways in: CreateMessageDialog takes a
 * dialog type and a set of buttons, while MessageBoxWithCaption decodes MB_* flags. Both settle
 * the button list, the default and the Escape button and leave the layout to BuildDialog.
 * CreateMessageDialog and CreateMessageBox hand the form over unshown; MessageDlg, ShowMessage and
 * MessageBoxForm run it at once. InstallMessageBoxes registers ShowMessageBoxOfParams, so boxes
 * asked for through the platform layer get the same form.
 */
#include "ui/dialogs/MessageDialogs.h"

#include "ui/controls/Button.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/dialogs/DialogIcons.h"
#include "ui/dialogs/PlaceControl.h"

#include "platform/window/Input.h"
#include "platform/window/MessageBoxes.h"

#include <algorithm>
#include <vector>

namespace {

// The Kinds table below is indexed by the TMsgDlgBtn value, so its rows must follow the
// enumerators: mbOK is 2 and finds "OK". A row added in only one of the two places would give the
// later buttons wrong captions and results. Help carries mrNone, so pressing it does not end the
// dialog.
struct ButtonKind {
    const char* name;
    const char* caption;
    TModalResult result;
};

// In the order they stand in a dialog; the captions are the Russian
// system's, the dialog-type captions below are the library's own.
const ButtonKind Kinds[] = {
    {"Yes", "&Да", mrYes},
    {"No", "&Нет", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Отмена", mrCancel},
    {"Abort", "&Прервать", mrAbort},
    {"Retry", "Пов&тор", mrRetry},
    {"Ignore", "Пропу&стить", mrIgnore},
    {"All", "&Все", mrAll},
    {"NoToAll", "Н&ет для всех", mrNoToAll},
    {"YesToAll", "Да для вс&ех", mrYesToAll},
    {"Help", "&Помощь", mrNone},
};

const char* Caption(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return "Warning";
        case TMsgDlgType::mtError: return "Error";
        case TMsgDlgType::mtInformation: return "Information";
        case TMsgDlgType::mtConfirmation: return "Confirm";
        case TMsgDlgType::mtCustom: break;
    }
    // mtCustom has no caption here; CreateMessageDialog puts the application's title in its place.
    return "";
}

constexpr int MessageMargin = 12, MessageButtonWidth = 75, MessageButtonHeight = 25, MessageButtonGap = 6, MaxTextWidth = 400;

TDialogIcon IconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return TDialogIcon::diWarning;
        case TMsgDlgType::mtError: return TDialogIcon::diError;
        case TMsgDlgType::mtInformation: return TDialogIcon::diInformation;
        case TMsgDlgType::mtConfirmation: return TDialogIcon::diQuestion;
        case TMsgDlgType::mtCustom: break;
    }
    return TDialogIcon::diNone;
}

// Builds the form: the icon, a label with the text beside it and the buttons
// in a row; `defaultIndex` and `cancel` pick among the buttons present.
std::unique_ptr<TForm> BuildDialog(const std::string& text, const std::string& caption, TDialogIcon icon,
                                   const std::vector<TMsgDlgBtn>& buttons, int defaultIndex, TMsgDlgBtn cancel,
                                   bool hasCancel) {
    // The size is 0 by 0 for now, as it depends on the text and the buttons measured below.
    std::unique_ptr<TForm> form = MakeDialogForm(caption, 0, 0);

    // An iconBottom of 0 also stands for "no icon" when the text is placed.
    int textLeft = MessageMargin, iconBottom = 0;
    if (icon != TDialogIcon::diNone) {
        auto* image = new TImage(form.get());
        image->SetName("Image");
        image->SetParent(form.get());
        image->SetBounds(MessageMargin, MessageMargin, DialogIconSize, DialogIconSize);
        DrawDialogIcon(icon, *image->Picture()->Bitmap());
        image->SetTransparent(true);
        textLeft = 2 * MessageMargin + DialogIconSize;
        iconBottom = MessageMargin + DialogIconSize;
    }

    auto* label = new TLabel(form.get());
    label->SetName("Message");
    // Without this an '&' in the message would be taken as an accelerator mark and not shown.
    label->SetShowAccelChar(false);
    label->SetParent(form.get());
    label->SetCaption(text);
    if (label->Width() > MaxTextWidth) {
        // Auto-sizing is off while the width is fixed at 400, then on again with wrapping, so that
        // the height follows the wrapped lines.
        label->SetAutoSize(false);
        label->SetBounds(textLeft, MessageMargin, MaxTextWidth, label->Height());
        label->SetWordWrap(true);
        label->SetAutoSize(true);
    }
    // A short text stands level with the icon's middle.
    int textTop = iconBottom ? std::max(MessageMargin, MessageMargin + (DialogIconSize - label->Height()) / 2) : MessageMargin;
    // For a text taller than the icon the centring term is negative, and the maximum keeps the
    // text at the top margin.
    label->SetBounds(textLeft, textTop, label->Width(), label->Height());

    int count = static_cast<int>(buttons.size());
    int rowWidth = count * MessageButtonWidth + (count - 1) * MessageButtonGap;
    // The wider of text and button row decides. Without an icon, a text 100 wide over two buttons
    // compares 100 with 156, so the client width is 180 and the row starts at 12.
    int clientWidth = std::max(label->Left() + label->Width() - MessageMargin, rowWidth) + 2 * MessageMargin;
    int buttonTop = std::max(label->Top() + label->Height(), iconBottom) + MessageMargin + 4;
    form->SetClientSize(clientWidth, buttonTop + MessageButtonHeight + MessageMargin);

    int x = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        const ButtonKind& kind = Kinds[static_cast<int>(buttons[static_cast<std::size_t>(i)])];
        auto* b = new TButton(form.get());
        b->SetName(kind.name);
        b->SetParent(form.get());
        b->SetCaption(kind.caption);
        b->ModalResult = kind.result;
        b->SetBounds(x, buttonTop, MessageButtonWidth, MessageButtonHeight);
        b->SetDefault(i == defaultIndex);
        // When `cancel` is not among the buttons, none of them answers Escape, even with hasCancel
        // set.
        b->Cancel = hasCancel && buttons[static_cast<std::size_t>(i)] == cancel;
        if (i == defaultIndex) {
            // The focus starts on the default button.
            b->SetTabOrder(0);
            // The handler captures plain pointers because the unique_ptr is handed to the caller;
            // the form itself stays where it is.
            TForm* f = form.get();
            form->OnActivate = [f, b](TObject*) {
                if (!f->ActiveControl() && b->CanFocus()) b->SetFocus();
            };
        }
        x += MessageButtonWidth + MessageButtonGap;
    }
    return form;
}

bool Holds(const std::vector<TMsgDlgBtn>& buttons, TMsgDlgBtn button) {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// The button Escape presses: Cancel, else No, else OK.
TMsgDlgBtn EscapeButton(const std::vector<TMsgDlgBtn>& buttons) {
    // The fallback is not checked: for Abort, Retry and Ignore this returns mbOK, which matches no
    // button in BuildDialog.
    return Holds(buttons, TMsgDlgBtn::mbCancel) ? TMsgDlgBtn::mbCancel
           : Holds(buttons, TMsgDlgBtn::mbNo)   ? TMsgDlgBtn::mbNo
                                                : TMsgDlgBtn::mbOK;
}

std::vector<TMsgDlgBtn> InOrder(TMsgDlgButtons set) {
    std::vector<TMsgDlgBtn> out;
    // Walking the enumerators gives the buttons a fixed order whatever order the set was written
    // in. The loop ends at mbHelp, so a kind added after it would be left out.
    for (int i = 0; i <= static_cast<int>(TMsgDlgBtn::mbHelp); ++i)
        if (set.Contains(static_cast<TMsgDlgBtn>(i))) out.push_back(static_cast<TMsgDlgBtn>(i));
    return out;
}

}  // namespace

std::unique_ptr<TForm> CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    std::vector<TMsgDlgBtn> list = InOrder(buttons);
    // An empty set still gets an OK button, or the dialog would have none to close it.
    if (list.empty()) list.push_back(TMsgDlgBtn::mbOK);
    TMsgDlgBtn cancel = EscapeButton(list);
    // Enter: OK, else Yes, else the first.
    int defaultIndex = 0;
    // For No, OK and Cancel the default is index 1. With both Yes and OK present Yes is passed
    // over, and with neither the index stays 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == TMsgDlgBtn::mbOK || (list[i] == TMsgDlgBtn::mbYes && !buttons.Contains(TMsgDlgBtn::mbOK)))
            defaultIndex = static_cast<int>(i);
    std::string caption = type == TMsgDlgType::mtCustom ? Application->Title() : Caption(type);
    return BuildDialog(message, caption, IconOf(type), list, defaultIndex, cancel, true);
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    std::unique_ptr<TForm> dialog = CreateMessageDialog(message, type, buttons);
    return dialog->ShowModal();
}

void ShowMessage(const std::string& message) {
    std::unique_ptr<TForm> dialog = CreateMessageDialog(message, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK});
    dialog->ShowModal();
}

namespace {

// The box with its caption as given, an empty one included.
std::unique_ptr<TForm> MessageBoxWithCaption(const std::string& text, const std::string& caption, unsigned flags) {
    using B = TMsgDlgBtn;
    std::vector<B> buttons;
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL: buttons = {B::mbOK, B::mbCancel}; break;
        case MB_ABORTRETRYIGNORE: buttons = {B::mbAbort, B::mbRetry, B::mbIgnore}; break;
        case MB_YESNOCANCEL: buttons = {B::mbYes, B::mbNo, B::mbCancel}; break;
        case MB_YESNO: buttons = {B::mbYes, B::mbNo}; break;
        case MB_RETRYCANCEL: buttons = {B::mbRetry, B::mbCancel}; break;
        // MB_OK and type values without a case of their own both end here.
        default: buttons = {B::mbOK}; break;
    }
    // Help goes last so that the default index still counts the main buttons first; with MB_OK,
    // MB_DEFBUTTON2 then picks Help.
    if (flags & MB_HELP) buttons.push_back(B::mbHelp);
    // The default button's number sits in bits 8 to 11: MB_DEFBUTTON3 is 0x200 and gives 2. The
    // minimum brings a number past the end back to the last button.
    int defaultIndex = std::min(static_cast<int>((flags & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
    // Escape answers where a Cancel or a No button is, or OK stands alone;
    // abort, retry and ignore are choices it makes for nobody.
    B cancel = EscapeButton(buttons);
    // The type bits are tested, not the length of the list, so OK with Help beside it still
    // answers Escape.
    bool escape = Holds(buttons, B::mbCancel) || Holds(buttons, B::mbNo) || (flags & MB_TYPEMASK) == MB_OK;
    return BuildDialog(text, caption, DialogIconOfFlags(flags), buttons, defaultIndex, cancel, escape);
}

}  // namespace

std::unique_ptr<TForm> CreateMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBoxWithCaption(text, caption.empty() ? Application->Title() : caption, flags);
}

int MessageBoxForm(const std::string& text, const std::string& caption, unsigned flags) {
    // The temporary owner lives to the end of this statement, so the form outlasts its modal run.
    return CreateMessageBox(text, caption, flags)->ShowModal();
}

namespace {

int ShowMessageBoxOfParams(const platform::MSGBOXPARAMS& params) {
    // As the system box: no caption is the application's title, an empty one stays empty.
    std::unique_ptr<TForm> box = MessageBoxWithCaption(params.lpszText ? params.lpszText : "",
                                                       params.lpszCaption ? params.lpszCaption : Application->Title(),
                                                       params.dwStyle);
    // The Help button and F1 ask the caller's help routine and leave the box open.
    if (const platform::MSGBOXCALLBACK callback = params.lpfnMsgBoxCallback) {
        // Copied out, so that the handlers do not refer back to params.
        const platform::DWORD_PTR context = params.dwContextHelpId;
        // Null when the flags did not ask for Help. F1 still works then, reporting id 0 and the
        // form's handle in place of the button's.
        auto* help = dynamic_cast<TButton*>(box->FindComponent("Help"));
        auto askHelp = [callback, context, help, form = box.get()] {
            platform::HELPINFO info;
            info.iCtrlId = help ? 9 : 0;  // IDHELP
            info.hItemHandle = help ? help->Handle() : form->Handle();
            info.dwContextId = context;
            callback(&info);
        };
        if (help) help->OnClick = [askHelp](TObject*) { askHelp(); };
        // The form must see the keys before the focused button does, or F1 would not reach the
        // handler below.
        box->KeyPreview = true;
        box->OnKeyDown = [askHelp](TObject*, platform::WORD& key, TShiftState shift) {
            // Only F1 with no modifier asks for help; setting the key to 0 marks it as handled.
            if (key != platform::VK_F1 || !shift.Empty()) return;
            key = 0;
            askHelp();
        };
    }
    return box->ShowModal();
}

}  // namespace

void InstallMessageBoxes() { platform::SetMessageBoxBuilder(&ShowMessageBoxOfParams); }
