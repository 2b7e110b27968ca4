// Further skins stored with a form (see SkinCollection.h).
#include "engine/SkinCollection.h"

#include "engine/TempSkinFile.h"
#include "platform/os/Os.h"
#include "platform/rtl/Streams.h"
#include "skinfile/Skin2SkinReader.h"

namespace {

// A fixed name under the reader's temporary directory; items try only one name, while the engine's
// own base uses a fresh GUID on each attempt.
std::string ItemTempBase() { return Tsk2SkinFileReader::GetTempDirectory() + "VELSKNT"; }

}  // namespace

TvelSkinCollectionItem::TvelSkinCollectionItem(TCollection* collection)
    : TCollectionItem(collection), FReader(std::make_unique<TvelSkinReader>()) {}

TvelSkinCollectionItem::~TvelSkinCollectionItem() = default;

void TvelSkinCollectionItem::DeclareProperties(TPropertyList& list) {
    TPublisher<TvelSkinCollectionItem>(list)
        .Property("SkinFile", &TvelSkinCollectionItem::SkinFile, &TvelSkinCollectionItem::SetSkinFile)
        .Property("Password", &TvelSkinCollectionItem::Password, &TvelSkinCollectionItem::SetPassword);
}

void TvelSkinCollectionItem::Assign(const TPersistent* source) {
    // Copies only the file name and password; the target keeps its own reader and whatever it
    // loaded.
    if (auto* item = dynamic_cast<const TvelSkinCollectionItem*>(source)) {
        FSkinFile = item->FSkinFile;
        FPassword = item->FPassword;
        return;
    }
    inherited::Assign(source);
}

void TvelSkinCollectionItem::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    // Whether "SkinData" is written is decided when the form is written: SkinFile must be
    // non-empty and exist on disk at that moment.
    filer.DefineBinaryProperty(
        "SkinData", [this](TStream& s) { ReadSkinData(s); }, [this](TStream& s) { WriteSkinData(s); },
        !FSkinFile.empty() && os::FileExists(FSkinFile));
}

void TvelSkinCollectionItem::ReadSkinData(TStream& stream) {
    // The stored bytes are read in full before anything is written to disk.
    TMemoryStream bytes;
    bytes.LoadFromStream(stream);
    TTemporaryFileName file;
    SaveToUniqueFile(bytes, file, ItemTempBase, ".vsk", 1);
    // The current FPassword is used, so Password must already be set when "SkinData" is read.
    FReader->Load(file.Name(), FPassword);
}

void TvelSkinCollectionItem::WriteSkinData(TStream& stream) {
    // fmShareDenyNone lets the skin file be read while another program has it open.
    TFileStream file(FSkinFile, fmOpenRead | fmShareDenyNone);
    stream.CopyFrom(file, 0);
}

TvelSkinCollection::TvelSkinCollection(TPersistent* owner)
    : TCollection(owner, CollectionItemClass<TvelSkinCollectionItem>()) {}
