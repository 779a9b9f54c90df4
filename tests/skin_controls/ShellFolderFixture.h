/*
 * Rebuilds the folder tree on disk before each test and offers lookups that find a tree node or a
 * list row by its shown text. A derived fixture that overrides SetUp calls this one first, since
 * logs is set here.
 */
#pragma once
// The shell views' tests over a folder tree of their own:
// logs/{Полёты/{2024/{март}}, alpha}, logs/notes.txt of five bytes.

#include "SkinnedControlFixture.h"

#include "ui/controls/ListView.h"
#include "ui/controls/ListViewItems.h"
#include "ui/controls/TreeNodes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ShellFolderTest : public SkinnedControlTest {
protected:
    void SetUp() override {
        SkinnedControlTest::SetUp();
        logs = folder.Path() / "logs";
        std::filesystem::create_directories(logs / "Полёты" / "2024" / "март");
        std::filesystem::create_directories(logs / "alpha");
        // The unnamed stream closes at the end of the statement, so the five bytes are on disk
        // before a view reads the folder.
        std::ofstream(logs / "notes.txt") << "12345";
    }
    // Walks the direct children only and gives the first match, or nullptr, which tests also take
    // as proof that a node is gone.
    static TTreeNode* Child(const TTreeNode* node, const std::string& text) {
        for (TTreeNode* n = node->GetFirstChild(); n; n = n->GetNextSibling())
            if (n->Text() == text) return n;
        return nullptr;
    }
    static std::vector<std::string> ChildTexts(const TTreeNode* node) {
        std::vector<std::string> texts;
        for (TTreeNode* n = node->GetFirstChild(); n; n = n->GetNextSibling()) texts.push_back(n->Text());
        return texts;
    }
    // The list's row with this caption; -1 when none.
    static int Row(TCustomListView& list, const std::string& caption) {
        for (int i = 0; i < list.Items().Count(); ++i)
            if (list.Items().Item(i)->Caption() == caption) return i;
        return -1;
    }

    std::filesystem::path logs;
};
