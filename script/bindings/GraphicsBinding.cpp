/*
 * Gives scripts the drawing side of the class library: colours, fonts, pens, brushes, canvases,
 * pictures, bitmaps and metafiles. The constructor registers constants, enums and classes, with
 * callbacks bound to CallMethod, GetProp and SetProp. CallMethod deals with object creation first,
 * passes canvas work on to CanvasCall, and handles loading and saving itself. CanvasCall in turn
 * diverts metafile canvases to MetafileCanvasCall, which raises an error for an operation it does
 * not know, whereas the ordinary path returns zero. Arguments are read by position, so the indexes
 * must match the registered declarations.
 */
#include "script/bindings/GraphicsBinding.h"
#include "script/bindings/BoundObjects.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/graphics/Metafile.h"
#include "ui/graphics/Picture.h"

#include <cstdint>
#include <functional>

namespace {

// The colour names scripts know; their values come from the class library's table.
constexpr const char* kColorNames[] = {
    "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray", "clSilver", "clRed",
    "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite", "clMoneyGreen", "clSkyBlue", "clCream",
    "clMedGray", "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow",
    "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder",
    "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
    "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk", "clHotLight",
    "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar", "clNone", "clDefault"};

// A graphic argument may be nil: there is nothing to draw.
TGraphic* GraphicParam(TscMethodHelper& method, int index) {
    // An object that is not a graphic also comes out as null, so callers cannot tell it from nil.
    return dynamic_cast<TGraphic*>(VariantToObject(method.GetParam(index)));
}

// Positions count from zero, in the order of the declarations registered in the constructor below.
int GraphicsIntParam(TscMethodHelper& method, int index) { return method.GetParam(index).AsInteger(); }

// A metafile canvas records what it draws; what it cannot record is refused, not lost.
Variant MetafileCanvasCall(TMetafileCanvas& canvas, const std::string& name, TscMethodHelper& method) {
    // Shorthand for integer arguments. The names are tested in one else-if chain, which has to
    // stay unbroken: the closing else must be reached only when nothing matched. Reading Pixels
    // ends there, for example, because only PIXELS.SET has a branch.
    auto at = [&method](int index) { return GraphicsIntParam(method, index); };
    if (name == "DRAW") canvas.Draw(at(0), at(1), GraphicParam(method, 2));
    else if (name == "STRETCHDRAW") canvas.StretchDraw(TRect(at(0), at(1), at(2), at(3)), GraphicParam(method, 4));
    else if (name == "ELLIPSE") canvas.Ellipse(at(0), at(1), at(2), at(3));
    else if (name == "LINETO") canvas.LineTo(at(0), at(1));
    else if (name == "MOVETO") canvas.MoveTo(at(0), at(1));
    else if (name == "RECTANGLE") canvas.Rectangle(at(0), at(1), at(2), at(3));
    else if (name == "ROUNDRECT") canvas.RoundRect(at(0), at(1), at(2), at(3), at(4), at(5));
    else if (name == "TEXTOUT") canvas.TextOut(at(0), at(1), method.GetParam(2).AsString());
    else if (name == "PIXELS.SET") canvas.SetPixel(at(0), at(1), static_cast<TColor>(at(2)));
    else if (name == "TEXTHEIGHT") return Variant(canvas.TextHeight(method.GetParam(0).AsString()));
    else if (name == "TEXTWIDTH") return Variant(canvas.TextWidth(method.GetParam(0).AsString()));
    else throw EScriptError("Холст метафайла не записывает «" + name + "»");
    // Reached after a recorded operation; the two text measurements have already returned their
    // values.
    return Variant(0);
}

// Carries out a method or a Pixels access on a canvas. Names are upper case, and indexed access
// carries a .GET or .SET suffix.
Variant CanvasCall(TCanvas& canvas, const std::string& name, TscMethodHelper& method) {
    // This test has to come first. Drawing methods are registered on TCanvas alone, so a call on a
    // metafile canvas arrives here as well, and without the diversion it would skip the refusal of
    // operations that cannot be recorded.
    if (auto* recording = dynamic_cast<TMetafileCanvas*>(&canvas)) return MetafileCanvasCall(*recording, name, method);
    auto at = [&method](int index) { return GraphicsIntParam(method, index); };
    // The graphic is the third argument, index 2, and is fetched before the coordinates; when it
    // is null, nothing is drawn and no error is raised.
    if (name == "DRAW") {
        if (TGraphic* graphic = GraphicParam(method, 2)) canvas.Draw(at(0), at(1), graphic);
    }
    // The four corner values come first here, so the graphic sits at index 4.
    if (name == "STRETCHDRAW") {
        if (TGraphic* graphic = GraphicParam(method, 4)) canvas.StretchDraw(TRect(at(0), at(1), at(2), at(3)), graphic);
    }
    if (name == "ELLIPSE") canvas.Ellipse(at(0), at(1), at(2), at(3));
    if (name == "LINETO") canvas.LineTo(at(0), at(1));
    if (name == "MOVETO") canvas.MoveTo(at(0), at(1));
    if (name == "RECTANGLE") canvas.Rectangle(at(0), at(1), at(2), at(3));
    if (name == "ROUNDRECT") canvas.RoundRect(at(0), at(1), at(2), at(3), at(4), at(5));
    // The measurements return immediately, since their number is the result of the call; drawing
    // operations run on to the zero at the end.
    if (name == "TEXTHEIGHT") return Variant(canvas.TextHeight(method.GetParam(0).AsString()));
    if (name == "TEXTWIDTH") return Variant(canvas.TextWidth(method.GetParam(0).AsString()));
    if (name == "TEXTOUT") canvas.TextOut(at(0), at(1), method.GetParam(2).AsString());
    // The colour goes back to the script as a signed 32-bit integer, the same form in which the
    // colour constants are registered, so the two can be compared.
    if (name == "PIXELS.GET") return Variant(static_cast<std::int32_t>(canvas.Pixels(at(0), at(1))));
    // The two indexes take positions 0 and 1, which puts the assigned colour at 2: Pixels[3, 4] :=
    // clRed arrives as 3, 4, clRed.
    if (name == "PIXELS.SET") canvas.SetPixel(at(0), at(1), static_cast<TColor>(at(2)));
    return Variant(0);
}

}  // namespace

// Registers everything scripts see of the graphics classes. The callbacks are bound to this
// object, so it must remain alive while the script can use them.
GraphicsBinding::TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script) {
    const TscMethodCall call = std::bind_front(&TFunctions::CallMethod, this);
    const TscPropertyGet get = std::bind_front(&TFunctions::GetProp, this);
    const TscPropertySet set = std::bind_front(&TFunctions::SetProp, this);
    for (const char* name : kColorNames) {
        // Each name is looked up in the library's table instead of being paired with a number
        // here, which keeps script colours equal to the program's. The variable starts at clNone
        // so that it holds a defined colour before the lookup.
        TColor color = clNone;
        IdentToColor(name, color);
        script.AddConst(name, "Integer", Variant(static_cast<std::int32_t>(color)));
    }
    // In these lists the order of the names carries their numeric values, so it has to follow the
    // library's types.
    script.AddEnumSet("TFontStyles", "fsBold, fsItalic, fsUnderline, fsStrikeout");
    script.AddEnum("TFontPitch", "fpDefault, fpVariable, fpFixed");
    script.AddEnum("TPenStyle", "psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame");
    script.AddEnum("TPenMode", "pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, "
                               "pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor");
    script.AddEnum("TBrushStyle", "bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross");
    // The three drawing tools share one constructor declaration and one callback. CallMethod
    // decides from the class which object to build.
    for (const TClassInfo* info : {&TFont::StaticClass(), &TPen::StaticClass(), &TBrush::StaticClass()})
        if (TscClassVariable* tool = script.AddClass(*info, "TPersistent")) tool->AddConstructor("constructor Create", call);
    // TCanvas is registered ahead of TMetafileCanvas, which names it as parent further down and
    // takes over these members.
    if (TscClassVariable* canvas = script.AddClass(TCanvas::StaticClass(), "TPersistent")) {
        canvas->AddConstructor("constructor Create", call);
        canvas->AddMethod("procedure Draw(X, Y: Integer; Graphic: TGraphic)", call);
        canvas->AddMethod("procedure Ellipse(X1, Y1, X2, Y2: Integer)", call);
        canvas->AddMethod("procedure LineTo(X, Y: Integer)", call);
        canvas->AddMethod("procedure MoveTo(X, Y: Integer)", call);
        canvas->AddMethod("procedure Rectangle(X1, Y1, X2, Y2: Integer)", call);
        canvas->AddMethod("procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)", call);
        canvas->AddMethod("procedure StretchDraw(X1, Y1, X2, Y2: Integer; Graphic: TGraphic)", call);
        canvas->AddMethod("function TextHeight(const Text: string): Integer", call);
        canvas->AddMethod("procedure TextOut(X, Y: Integer; const Text: string)", call);
        canvas->AddMethod("function TextWidth(const Text: string): Integer", call);
        // Two indexes, X and Y. Like other indexed properties it uses the method callback, and
        // CanvasCall sees it as PIXELS.GET or PIXELS.SET.
        canvas->AddIndexProperty("Pixels", "Integer, Integer", "TColor", call);
        // The canvas's drawing tools, published by the platform's canvas.
        canvas->AddProperty("Font", "TFont", get);
        // Pen, like Font and Brush beside it, has a getter only: a script changes the tool it gets
        // back but cannot put another object in its place.
        canvas->AddProperty("Pen", "TPen", get);
        canvas->AddProperty("Brush", "TBrush", get);
    }
    if (TscClassVariable* graphic = script.AddClass(TGraphic::StaticClass(), "TPersistent")) {
        // Declared once for the graphic classes. TBitmap and TMetafile add no constructor, so
        // CallMethod has to look at the class the script named to know what to make.
        graphic->AddConstructor("constructor Create", call);
        graphic->AddMethod("procedure LoadFromFile(const Filename: string)", call);
        graphic->AddMethod("procedure SaveToFile(const Filename: string)", call);
        // Width and Height can be set on a graphic, and SetProp serves exactly these two. The same
        // pair on TPicture below is read-only.
        graphic->AddProperty("Height", "Integer", get, set);
        graphic->AddProperty("Width", "Integer", get, set);
    }
    if (TscClassVariable* picture = script.AddClass(TPicture::StaticClass(), "TPersistent")) {
        picture->AddMethod("procedure LoadFromFile(const Filename: string)", call);
        picture->AddMethod("procedure SaveToFile(const Filename: string)", call);
        picture->AddProperty("Height", "Integer", get);
        picture->AddProperty("Width", "Integer", get);
    }
    // Registered after TGraphic, its parent, from which it takes loading, saving and size.
    script.AddClass(TMetafile::StaticClass(), "TGraphic");
    if (TscClassVariable* recorder = script.AddClass(TMetafileCanvas::StaticClass(), "TCanvas"))
        recorder->AddConstructor("constructor Create(AMetafile: TMetafile; ReferenceDevice: Integer)", call);
    // Canvas belongs to the bitmap class, not to TGraphic, so scripts reach it on bitmaps and not
    // on metafiles. GetProp has a separate TBitmap branch for it.
    if (TscClassVariable* bitmap = script.AddClass(TBitmap::StaticClass(), "TGraphic")) bitmap->AddProperty("Canvas", "TCanvas", get);
}

// Creates objects and runs methods for the classes registered above. classRef is the class a
// member was declared on, which may be an ancestor of the object's class.
Variant GraphicsBinding::TFunctions::CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                         TscMethodHelper& method) {
    // Creation is settled before anything else, because there is no existing object yet and the
    // branches below all work on the instance.
    if (name == "CREATE") {
        // With an inherited constructor the two classes differ: for TBitmap.Create the declaring
        // class is TGraphic while ConstructedClass is TBitmap. When it is not set, the declaring
        // class is the one to create.
        const TClassInfo* made = method.ConstructedClass ? method.ConstructedClass : classRef;
        // Classes are compared by the address of their class information, so these lines match the
        // exact class and not its descendants.
        if (made == &TFont::StaticClass()) return ObjectToVariant(new TFont());
        if (made == &TPen::StaticClass()) return ObjectToVariant(new TPen());
        if (made == &TBrush::StaticClass()) return ObjectToVariant(new TBrush());
        if (made == &TCanvas::StaticClass()) return ObjectToVariant(new TCanvas());
        if (made == &TMetafileCanvas::StaticClass()) {
            // The canvas constructor takes the metafile by reference, so nil or an object of
            // another class has to be turned away before the dereference.
            auto* metafile = dynamic_cast<TMetafile*>(VariantToObject(method.GetParam(0)));
            if (!metafile) throw EScriptError("Холсту метафайла нужен метафайл");
            return ObjectToVariant(new TMetafileCanvas(*metafile));
        }
        // A graphic is made by the class the script named: a bitmap for TBitmap.
        if (made->InheritsFrom(TGraphic::StaticClass()) && made->CanCreate()) return ObjectToVariant(made->Create(nullptr));
        // Reached when the class is neither one of the named ones nor a graphic that can be
        // created, so the script gets an error with the class name instead of a null object.
        throw EScriptError("Объект класса «" + made->Name() + "» нельзя создать");
    }
    // Canvas calls leave here, so the code below sees only graphics and pictures.
    if (classRef == &TCanvas::StaticClass()) return CanvasCall(BoundObject<TCanvas>(instance, name), name, method);
    // The argument is read only for the two methods that have a file name; for another name,
    // position 0 is left untouched.
    const std::string file = name == "LOADFROMFILE" || name == "SAVETOFILE" ? method.GetParam(0).AsString() : "";
    if (classRef == &TGraphic::StaticClass()) {
        TGraphic& graphic = BoundObject<TGraphic>(instance, name);
        if (name == "LOADFROMFILE") graphic.LoadFromFile(file);
        if (name == "SAVETOFILE") graphic.SaveToFile(file);
    } else if (classRef == &TPicture::StaticClass()) {
        TPicture& picture = BoundObject<TPicture>(instance, name);
        if (name == "LOADFROMFILE") picture.LoadFromFile(file);
        if (name == "SAVETOFILE") picture.SaveToFile(file);
    }
    return Variant(0);
}

// Reads a property, choosing by declaring class and then by name. Objects such as the pen go back
// as object references, sizes as integers.
Variant GraphicsBinding::TFunctions::GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name) {
    if (classRef == &TCanvas::StaticClass()) {
        TCanvas& canvas = BoundObject<TCanvas>(instance, name);
        if (name == "FONT") return ObjectToVariant(canvas.Font());
        if (name == "PEN") return ObjectToVariant(canvas.Pen());
        if (name == "BRUSH") return ObjectToVariant(canvas.Brush());
    } else if (classRef == &TGraphic::StaticClass()) {
        TGraphic& graphic = BoundObject<TGraphic>(instance, name);
        if (name == "HEIGHT") return Variant(graphic.Height());
        if (name == "WIDTH") return Variant(graphic.Width());
    } else if (classRef == &TPicture::StaticClass()) {
        TPicture& picture = BoundObject<TPicture>(instance, name);
        if (name == "HEIGHT") return Variant(picture.Height());
        if (name == "WIDTH") return Variant(picture.Width());
    } else if (classRef == &TBitmap::StaticClass()) {
        // Canvas is the one property registered on TBitmap, so the name is not tested. Height and
        // Width of a bitmap come in under TGraphic and are answered above.
        return ObjectToVariant(BoundObject<TBitmap>(instance, name).Canvas());
    }
    return Variant(0);
}

void GraphicsBinding::TFunctions::SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value) {
    // TGraphic is the only class here with writable properties, so anything else returns before
    // the instance is even looked at.
    if (classRef != &TGraphic::StaticClass()) return;
    TGraphic& graphic = BoundObject<TGraphic>(instance, name);
    // Setting a size goes through the graphic's own method, called on the base class, so one
    // branch serves bitmaps and metafiles alike.
    if (name == "HEIGHT") graphic.SetHeight(value.AsInteger());
    if (name == "WIDTH") graphic.SetWidth(value.AsInteger());
}
