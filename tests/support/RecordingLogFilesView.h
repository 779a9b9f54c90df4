#pragma once
// The log-file window as a log job sees it: what the job told it, and
// whether every call came on the GUI thread.

#include "device/logs/LogFilesThread.h"
#include "ui/core/Thread.h"

#include <algorithm>
#include <string>
#include <vector>

struct RecordingLogFilesView : TLogFilesView {
    void AddMemoLine(const std::string& line) override { Note(), memo.push_back(line); }
    void SetProgress(int percent) override { Note(), progress.push_back(percent); }
    void SetGauge(int percent) override { Note(), gauge = percent; }
    void ClearList() override { Note(), rows.clear(); }
    void AddListRow(const std::string& caption) override { Note(), rows.push_back(caption); }
    void RefreshGauge() override { Note(), ++gaugeRefreshes; }
    void RefreshWindow() override { Note(), ++windowRefreshes; }

    bool Said(const std::string& line) const { return std::find(memo.begin(), memo.end(), line) != memo.end(); }

    std::vector<std::string> memo, rows;
    std::vector<int> progress;
    int gauge = -1, gaugeRefreshes = 0, windowRefreshes = 0, offGuiThread = 0;

private:
    void Note() {
        if (!IsMainThread()) ++offGuiThread;
    }
};
