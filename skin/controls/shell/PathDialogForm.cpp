/*
 * Builds a modal window for choosing a folder and reacts to its tree and buttons. The constructor
 * creates the controls at fixed positions and hooks their events; ShowRootButtons can then make
 * room for a column of root folders, and AnchorControls belongs after both, once positions are
 * final. A change of selection in the tree decides whether OK and the create button are enabled,
 * and a root button gives the tree another root. The outcome is told through ModalResult, while
 * the chosen path is read from the tree.
 */
#include "skin/controls/shell/PathDialogForm.h"

#include "platform/shell/ShellIcons.h"
#include "platform/system/FilePaths.h"
#include "platform/window/SystemMetrics.h"
#include "skin/controls/shell/ShellImages.h"
#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/utils/SkinSystem.h"
#include "skin/controls/shell/ShellRootFolders.h"
#include "ui/core/TypeInfo.h"

#include <filesystem>
#include <iterator>
#include <sys/stat.h>

namespace {

constexpr int kPathFormWidth = 350, kPathFormHeight = 420, kPathFormMinWidth = 275, kPathFormMinHeight = 250;
constexpr int kRootButtonHeight = 70;
constexpr int kRootColumnGap = 4;
constexpr const char* kNewFolderBase = "New folder";
// The root folders the buttons open, in their order.
const char* const kRootButtonRoots[] = {"rfDesktop", "rfMyComputer", "rfPersonal"};

// The form owns the control and so frees it, while `parent` is where it is shown. A width or
// height of 0 keeps the size the control already has, as for skLabel1.
template <class T>
T* PlacePathFormControl(TPathDialogForm* form, TWinControl* parent, const char* name, int left, int top, int width,
                        int height) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width ? width : control->Width(), height ? height : control->Height());
    return control;
}

// The path must be absolute, so an empty path or a shell place named by a key instead of a path
// gives false. The error_code overload makes an unreadable path give false too, rather than throw.
bool PathFormIsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, error);
}

}  // namespace

TPathDialogForm::TPathDialogForm(TComponent* owner) : TForm(owner) {
    SetName("PathDialogForm");
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetPosition(TPosition::poScreenCenter);
    SetCaption("Выбрать директорию");
    SetBounds(Left(), Top(), kPathFormWidth, kPathFormHeight);
    TSizeConstraints& limits = *Constraints();
    limits.MinWidth = kPathFormMinWidth;
    limits.MinHeight = kPathFormMinHeight;
    limits.Changed();

    skLabel1 = PlacePathFormControl<TSkLabel>(this, this, "skLabel1", 8, 3, 0, 0);
    skLabel1->SetCaption("Root :");
    // The label and the scroll box stay hidden until ShowRootButtons shows them.
    skLabel1->SetVisible(false);
    skScrollBox1 = PlacePathFormControl<TSkScrollBox>(this, this, "skScrollBox1", 8, 20, 101, 318);
    skScrollBox1->SkinData()->SetSkinSection("BAR");
    skScrollBox1->VertScrollBar()->Tracking = true;
    skScrollBox1->SetVisible(false);

    // The tree takes the same corner (8, 20) as the hidden scroll box, so showing the box requires
    // moving the tree aside first.
    skShellTreeView1 = PlacePathFormControl<TSkShellTreeView>(this, this, "skShellTreeView1", 8, 20, 321, 319);
    skShellTreeView1->ShowRoot = false;
    skShellTreeView1->SetObjectTypes({TxShellObjectType::otFolders, TxShellObjectType::otHidden});
    skShellTreeView1->BoundLabel()->SetActive(true);
    skShellTreeView1->BoundLabel()->SetCaption(" ");
    skShellTreeView1->BoundLabel()->SetIndent(4);
    skShellTreeView1->BoundLabel()->SetLayout(TSkCaptionLayout::sclTopLeft);
    skShellTreeView1->SetTabOrder(0);
    skShellTreeView1->OnChange = [this](TObject* s, TTreeNode* n) { skShellTreeView1Change(s, n); };

    skBitBtn3 = PlacePathFormControl<TSkBitBtn>(this, this, "skBitBtn3", 12, 344, 75, 25);
    skBitBtn3->SetShowFocus(false);
    skBitBtn3->SetCaption("Создать");
    // No folder is selected yet; skShellTreeView1Change enables the button once a real one is.
    skBitBtn3->SetEnabled(false);
    skBitBtn3->OnClick = [this](TObject* s) { skBitBtn3Click(s); };
    skBitBtn1 = PlacePathFormControl<TSkBitBtn>(this, this, "skBitBtn1", 173, 344, 75, 25);
    skBitBtn1->SetShowFocus(false);
    skBitBtn1->SetCaption("OK");
    skBitBtn1->SetDefault(true);
    skBitBtn1->OnClick = [this](TObject* s) { skBitBtn1Click(s); };
    skBitBtn2 = PlacePathFormControl<TSkBitBtn>(this, this, "skBitBtn2", 250, 344, 75, 25);
    skBitBtn2->SetShowFocus(false);
    skBitBtn2->SetCaption("Отмена");
    skBitBtn2->Cancel = true;
    skBitBtn2->OnClick = [this](TObject* s) { skBitBtn2Click(s); };

    skSkinProvider1 = new TSkinProvider(this);
    skSkinProvider1->SkinData().SetSkinSection("DIALOG");
    skSkinProvider1->GripMode = TGripMode::gmRightBottom;
    skSkinProvider1->SetShowAppIcon(false);
}

// The scroll box has no right anchor and so keeps its width. Anchors must come after
// ShowRootButtons: with right anchors already set, widening the window there would move OK and
// cancel on top of the explicit shift.
void TPathDialogForm::AnchorControls() {
    skShellTreeView1->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
    skScrollBox1->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akBottom});
    skBitBtn1->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    skBitBtn2->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    skBitBtn3->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akBottom});
}

// Counts up from 1 until a name is free: with "New folder1" and "New folder2" present the result
// is "New folder3". Nothing is reserved, so the caller still has to check that the folder was
// made.
std::string TPathDialogForm::NewFolderName(const std::string& folder) {
    for (int number = 1;; ++number) {
        std::string name = platform::JoinPath(folder, kNewFolderBase + std::to_string(number));
        struct stat taken {};
        // lstat does not follow links, so a link whose target is gone still counts as a taken
        // name.
        if (::lstat(name.c_str(), &taken) != 0) return name;
    }
}

// Must run once at most, since another call would shift the controls and widen the window again.
void TPathDialogForm::ShowRootButtons() {
    // With the constructor's sizes this is 101 + 4 = 105, which moves the tree from left 8 to 113,
    // just past the column's right edge at 109 and the gap.
    const int shift = skScrollBox1->Width() + kRootColumnGap;
    skScrollBox1->SetVisible(true);
    skLabel1->SetVisible(true);
    for (TControl* moved : {static_cast<TControl*>(skShellTreeView1), static_cast<TControl*>(skBitBtn1),
                            static_cast<TControl*>(skBitBtn2)})
        moved->SetLeft(moved->Left() + shift);
    SetWidth(Width() + shift + platform::GetSystemMetrics(platform::SM_CXFRAME));
    skScrollBox1->SetColor(clAppWorkSpace);
    TSkAlphaImageList& images = TxShellImages::List(platform::shell::kLargeIconSize);
    for (std::size_t index = 0; index < std::size(kRootButtonRoots); ++index) {
        auto item = RootFolderItem(kRootButtonRoots[index]);
        // A root that does not resolve gets no button, and the names of the others keep their
        // numbers: without the second there are RootButton1 and RootButton3.
        if (!item) continue;
        TxShellFolder folder(nullptr, *item);
        auto* button = new TSkSpeedButton(this);
        button->SetParent(skScrollBox1);
        button->SetName("RootButton" + std::to_string(index + 1));
        button->SetHeight(kRootButtonHeight);
        button->SetLayout(TButtonLayout::blGlyphTop);
        button->SetFlat(true);
        button->SkinData()->SetSkinSection("TOOLBUTTON");
        button->SetCaption(folder.DisplayName(TxShowExtension::seHide));
        button->SetImages(&images);
        button->SetImageIndex(TxShellImages::Ensure(images, platform::shell::kLargeIconSize, folder.ImageIndex(false)));
        button->SetAlign(TAlign::alTop);
        // The Tag carries the ordinal of the root's name, which RootButtonClick turns back into
        // the name for SetRoot.
        button->SetTag(RootFolderIndex(kRootButtonRoots[index]));
        button->OnClick = [this](TObject* s) { RootButtonClick(s); };
    }
}

void TPathDialogForm::RootButtonClick(TObject* sender) {
    // The button's Tag is the ordinal of its root folder.
    auto* button = dynamic_cast<TSkSpeedButton*>(sender);
    if (button && button->Tag() >= 0) skShellTreeView1->SetRoot(RootFolderInfo().ValueName(button->Tag()));
}

// OK and the create button share one condition, because both need a directory on disk: one returns
// it, the other makes a folder inside it.
void TPathDialogForm::skShellTreeView1Change(TObject*, TTreeNode*) {
    const bool real = PathFormIsFolder(skShellTreeView1->SelectedPath());
    skBitBtn1->SetEnabled(real);
    skBitBtn3->SetEnabled(real);
}

void TPathDialogForm::skBitBtn3Click(TObject*) {
    const std::string name = NewFolderName(skShellTreeView1->SelectedPath());
    std::error_code error;
    std::filesystem::create_directory(name, error);
    // Success is judged by whether the directory is there afterwards, so `error` serves just to
    // keep create_directory from throwing.
    if (!PathFormIsFolder(name)) {
        ShowErrorBox("Не удалось создать папку «" + name + "»!");
        return;
    }
    TTreeNode* parent = skShellTreeView1->Selected();
    // The node is read again before it is expanded, so that its children include the folder just
    // made; the loop below then finds that child by its full path.
    skShellTreeView1->RefreshNode(parent);
    parent->Expand();
    for (TTreeNode* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (TxCustomShellTreeView::NodeFolder(child)->PathName() != name) continue;
        skShellTreeView1->SetSelected(child);
        if (skShellTreeView1->CanFocus()) skShellTreeView1->SetFocus();
        // The folder already exists under its numbered name; the edit merely offers to rename it.
        skShellTreeView1->EditText(child);
        return;
    }
}

void TPathDialogForm::skBitBtn1Click(TObject*) {
    if (skShellTreeView1->IsEditing()) {
        // The typed name is kept (the folder renamed); a second OK closes.
        skShellTreeView1->EndEdit(true);
        if (skShellTreeView1->CanFocus()) skShellTreeView1->SetFocus();
        // ModalResult is left alone here, so the window stays open after the edit ends.
        return;
    }
    ModalResult = mrOk;
}

// Dropping an open edit does not remove a folder just created; it stays on disk under its numbered
// name. With no edit open, the window closes as cancelled.
void TPathDialogForm::skBitBtn2Click(TObject*) {
    if (skShellTreeView1->IsEditing()) {
        skShellTreeView1->EndEdit(false);
        return;
    }
    ModalResult = mrCancel;
}
