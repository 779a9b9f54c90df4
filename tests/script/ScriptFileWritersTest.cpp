// The script library's writers of whole files, held to the class library's promises.
#include "script/xml/XMLDocument.h"
#include "tests/support/FileWriterTests.h"

#include <string>

namespace {

// Well past the room a small volume has left.
constexpr int kItems = 1000;

const FileWriter kWriters[] = {
    {"XMLDocument",
     [](const std::string& file) {
         TscXMLDocument document;
         document.Root()->SetName("settings");
         for (int i = 0; i < kItems; ++i) {
             TscXMLItem* item = document.Root()->Add();
             item->SetName("item");
             item->SetProp("Value", "значение " + std::to_string(i));
         }
         document.SaveToFile(file);
     },
     RussianWriteFailure},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Script, FileWriterTest, ::testing::ValuesIn(kWriters), FileWriterName);
