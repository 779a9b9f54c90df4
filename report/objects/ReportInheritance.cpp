#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/utils/ProgramFiles.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <vector>

#include <filesystem>

namespace fs = std::filesystem;

std::string TrpReport::AncestorFile(const std::string& name) const {
    constexpr std::size_t kShortestRelative = 2;
    if (name.size() < kShortestRelative || fs::path(name).is_absolute()) return name;
    std::error_code ignored;
    // A template read from a stream has no folder: the name is then taken from the working folder.
    const fs::path besideTemplate = fs::path(fileName_).parent_path() / name;
    if (fs::exists(besideTemplate, ignored)) return besideTemplate.string();
    return (fs::path(rpProgramFolder()) / name).string();
}

void TrpReport::MarkInherited(bool value) {
    SetFromAncestor(value);
    for (TrpComponent* object : AllObjects()) object->SetFromAncestor(value);
}

void TrpReport::SetParentReport(const std::string& value) {
    parentReport_ = value;
    parentReportObject_.reset();
    if (value.empty()) {
        MarkInherited(false);
        return;
    }
    const std::string file = AncestorFile(value);
    // A template that leads back to itself would load for ever.
    thread_local std::vector<std::string> inheriting;
    if (std::find(inheriting.begin(), inheriting.end(), file) != inheriting.end()) {
        parentReport_.clear();
        throw Exception("Шаблон наследует сам себя: " + file);
    }
    inheriting.push_back(file);
    ScopeExit leave([&] { inheriting.pop_back(); });
    const std::string heldFileName = fileName_;
    TrpXMLSerializer* heldReader = currentReader_;
    parentReport_.clear();  // the ancestor's own, if it has one, comes with it
    if (OnLoadTemplate)
        OnLoadTemplate(*this, value);
    else
        LoadFromFile(file, true);
    fileName_ = heldFileName;
    currentReader_ = heldReader;

    // A full copy of what was inherited, to compare with when writing.
    parentReportObject_ = std::make_unique<TrpReport>(nullptr);
    TMemoryStream copy;
    SaveToStream(copy, true, true);
    copy.SetPosition(0);
    parentReportObject_->LoadFromStream(copy);
    for (TrpComponent* object : parentReportObject_->AllObjects())
        if (auto* page = dynamic_cast<TrpReportPage*>(object)) page->SetPaperSize(TrpReportPage::kCustomPaper);

    MarkInherited(true);
    parentReport_ = value;
}
