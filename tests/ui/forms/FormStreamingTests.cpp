// Forms built from form files: the registry creates the objects, published properties are set in
// their declared order, binary properties follow, Loaded runs in creation order, then the form
// is created (OnCreate) and shown when the file says so.
#include <string>
#include <vector>

#include "platform/rtl/Loader.h"
#include "platform/rtl/Streams.h"
#include "tests/ui/forms/FormTestSupport.h"

namespace {

// Shared log of property sets, binary reads and Loaded calls; each test clears it in SetUp.
std::vector<std::string> gLog;

// Records the order in which its properties are set and its binary data arrives.
class TOrderProbe : public TComponent {
    VEL_CLASS(TOrderProbe, TComponent)
public:
    explicit TOrderProbe(TComponent* owner) : TComponent(owner) {}

    // The setters run in this declared order (Alpha, Beta, Gamma) even though the form file lists
    // Gamma first.
    static void DeclareProperties(TPropertyList& list) {
        TPublisher<TOrderProbe>(list)
            .Property("Alpha", &TOrderProbe::Alpha, &TOrderProbe::SetAlpha)
            .Property("Beta", &TOrderProbe::Beta, &TOrderProbe::SetBeta)
            .Property("Gamma", &TOrderProbe::Gamma, &TOrderProbe::SetGamma);
    }
    int Alpha() const { return FAlpha; }
    int Beta() const { return FBeta; }
    int Gamma() const { return FGamma; }
    void SetAlpha(int v) { Set("Alpha", FAlpha, v); }
    void SetBeta(int v) { Set("Beta", FBeta, v); }
    void SetGamma(int v) { Set("Gamma", FGamma, v); }
    const std::vector<unsigned char>& SkinData() const { return FSkinData; }

    void DefineProperties(TFiler& filer) override {
        inherited::DefineProperties(filer);
        // The reader lambda handles incoming data. No writer is given, and the last argument is
        // whether FSkinData holds any bytes.
        filer.DefineBinaryProperty(
            "SkinData",
            [this](TStream& s) {
                // Takes every byte left in the stream; for the three-byte value in the test form
                // that is 3.
                FSkinData.resize(static_cast<std::size_t>(s.Size() - s.Position()));
                s.Read(FSkinData.data(), FSkinData.size());
                gLog.push_back(Name() + ".SkinData");
            },
            nullptr, !FSkinData.empty());
    }
    void Loaded() override {
        inherited::Loaded();
        gLog.push_back(Name() + ".Loaded");
    }

private:
    // Each setter logs its property's name, so the order of the sets can be compared.
    void Set(const char* what, int& field, int v) {
        field = v;
        gLog.push_back(Name() + "." + what);
    }
    int FAlpha = 0, FBeta = 0, FGamma = 0;
    std::vector<unsigned char> FSkinData;
};

class TStreamTestForm : public TForm {
    VEL_CLASS(TStreamTestForm, TForm)
public:
    explicit TStreamTestForm(TComponent* owner) : TForm(owner) {}
    void Loaded() override {
        inherited::Loaded();
        gLog.push_back(Name() + ".Loaded");
    }
};

// Described by the form resource of its name (ResourceDialog.vfm).
class TResourceDialog : public TForm {
    VEL_CLASS(TResourceDialog, TForm)
public:
    explicit TResourceDialog(TComponent* owner) : TForm(owner) {
        // Visible() is a bool that std::to_string writes as 0 or 1.
        OnCreate = [this](TObject*) { gLog.push_back("OnCreate, visible=" + std::to_string(Visible())); };
        OnShow = [](TObject*) { gLog.push_back("OnShow"); };
    }
    void Loaded() override {
        inherited::Loaded();
        gLog.push_back(Name() + ".Loaded");
    }
};

struct TRegistered : ::testing::Test {
    void SetUp() override {
        // Registering the classes lets the reader create objects by class name. Clearing gLog
        // leaves each test only its own entries.
        RegisterClasses<TOrderProbe, TStreamTestForm, TResourceDialog, TTestBox>();
        gLog.clear();
    }
};

const char* const StreamedForm = R"(object StreamedForm: TStreamTestForm
  Caption = 'Streamed 窗体'
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  ClientHeight = 120
  ClientWidth = 240
  object First: TOrderProbe
    Gamma = 3
    SkinData = {00FF10}
    Beta = 2
    Alpha = 1
  end
  object Panel: TTestBox
    Left = 4
    Top = 6
    Width = 100
    Height = 50
    object Inner: TTestBox
      Left = 2
      Top = 3
      Width = 20
      Height = 10
    end
  end
  object Second: TOrderProbe
    Alpha = 5
  end
end
)";

TEST_F(TRegistered, TextFormSetsPropertiesInDeclaredOrderThenBinaryDataThenLoaded) {
    TOwned<TComponent> root(ReadComponent(std::string_view(StreamedForm), nullptr, "streamed.vfm"));
    auto* form = As<TStreamTestForm>(root.get());
    ASSERT_NE(form, nullptr);
    // First's properties come in declared order, then its binary data, then Second's property.
    // Loaded runs afterwards in creation order, root first.
    const std::vector<std::string> expected = {
        "First.Alpha", "First.Beta", "First.Gamma", "First.SkinData", "Second.Alpha",
        "StreamedForm.Loaded", "First.Loaded", "Second.Loaded"};
    EXPECT_EQ(gLog, expected);

    auto* first = As<TOrderProbe>(form->FindComponent("First"));
    EXPECT_EQ(first->SkinData(), (std::vector<unsigned char>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(first->Owner(), form);
    EXPECT_EQ(form->Caption(), "Streamed 窗体");
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSingle);
    EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
    // The loading state is cleared once reading finishes.
    EXPECT_FALSE(form->HasState(csLoading));

    // Nesting made the controls children; ownership stays with the form.
    auto* panel = As<TTestBox>(form->FindComponent("Panel"));
    auto* inner = As<TTestBox>(form->FindComponent("Inner"));
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(inner->Owner(), form);
    // The client size asked for in the file is the window's.
    EXPECT_EQ(ClientRectOf(form->Handle()), (TRect{0, 0, 240, 120}));
    RECT r{};
    ::GetWindowRect(inner->Handle(), &r);
    ::MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    // Inner's position in the form's client area is Panel's offset (4, 6) plus its own (2, 3),
    // which gives (6, 9).
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 9);
}

TEST_F(TRegistered, FormFileErrorsNameTheLineAndLeaveNothingBehind) {
    const int before = Screen->CustomFormCount();
    const char* const broken = "object Broken: TStreamTestForm\n  BorderStyle = bsSquare\nend\n";
    try {
        ReadComponent(std::string_view(broken), nullptr, "broken.vfm");
        FAIL() << "an unknown element name must raise";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("broken.vfm"), std::string::npos) << e.what();
        // "2" is the line number the message is expected to name.
        EXPECT_NE(std::string(e.what()).find("2"), std::string::npos) << e.what();
    }
    // The partly built form must not stay on the screen's list.
    EXPECT_EQ(Screen->CustomFormCount(), before);
}

TEST_F(TRegistered, AFormClassLoadsTheResourceOfItsNameBeforeOnCreateAndShows) {
    TOwned<TResourceDialog> dialog = MakeOwned<TResourceDialog>();
    const std::vector<std::string> expected = {
        "Probe.Alpha", "Probe.Beta", "Probe.Gamma", "Probe.SkinData",
        "ResourceDialog.Loaded", "Probe.Loaded", "OnCreate, visible=0", "OnShow"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(dialog->Name(), "ResourceDialog");
    EXPECT_EQ(dialog->Caption(), "资源 dialog");
    auto* probe = As<TOrderProbe>(dialog->FindComponent("Probe"));
    EXPECT_EQ(probe->SkinData(), (std::vector<unsigned char>{0xCA, 0xFE, 0x01, 0x02}));
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(::IsWindowVisible(dialog->Handle()));
    // The client size comes from the form resource.
    EXPECT_EQ(ClientRectOf(dialog->Handle()), (TRect{0, 0, 472, 316}));
    EXPECT_NE(ExStyleOf(dialog->Handle()) & WS_EX_DLGMODALFRAME, 0);
    EXPECT_EQ(WindowClassOf(dialog->Handle()), L"TResourceDialog");
    auto* box = As<TTestBox>(dialog->FindComponent("Box"));
    EXPECT_EQ(box->Parent(), dialog.get());

    // Centred on its monitor's work area.
    const TRect area = Screen->MonitorFromWindow(dialog->Handle())->WorkareaRect();
    const TRect r = WindowRectOf(dialog->Handle());
    // Centred means the left and right margins within the work area are equal to within one pixel.
    EXPECT_NEAR(r.Left - area.Left, area.Right - r.Right, 1);
}

}  // namespace
