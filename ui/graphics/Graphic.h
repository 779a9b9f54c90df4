#pragma once
// Pictures of any format: the abstract graphic that canvases draw and
// streams load and save. Form data keeps a graphic as its defined property
// "Data".

#include "ui/core/Events.h"
#include "ui/core/Persistent.h"
#include "ui/core/Types.h"

#include <functional>
#include <string>

class TCanvas;
class TStream;

// Where a picture being loaded stands.
enum class TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent =
    std::function<void(TObject* sender, TProgressStage stage, const TRect& rect, const std::string& message)>;

class TGraphic : public TPersistent {
    DECLARE_CLASS_INFO
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // Drawn with its transparent colour left out.
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);

    // Raise EInvalidGraphic for data of another format or damaged data.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

    bool Modified = false;
    TNotifyEvent OnChange;
    // Told by readers that report their stages while they load.
    TProgressEvent OnProgress;

    void DefineProperties(TFiler& filer) override;

protected:
    friend class TCanvas;
    friend class TPicture;
    // What form data keeps of the graphic, on its own and inside a picture:
    // by default what the streams load and save; a graphic that saves in
    // another format than it loads reads its saved form here.
    virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream& stream) { SaveToStream(stream); }
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    // Sets Modified and tells OnChange.
    void Changed();
    void Progress(TProgressStage stage, const TRect& rect, const std::string& message);

private:
    bool transparent_ = false;
};
