// "SkinData": the skin archive's bytes stored with the form. Written when BuiltIn is set and the
// file SkinFile exists; read back at run time through a temporary file that the usual loading
// reads, then removed.
#include "engine/TempSkinFile.h"
#include "engine/VELSkinEngine.h"
#include "platform/os/Os.h"
#include "skinfile/Skin2SkinReader.h"

namespace {

// How often a temporary file is tried under a fresh name before the stored skin is given up.
constexpr int TempFileAttempts = 8;

std::string EngineTempBase() { return Tsk2SkinFileReader::GetTempDirectory() + os::NewGuidString(); }

}  // namespace

void TvelSkinEngine::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "SkinData", [this](TStream& s) { ReadSkinData(s); }, [this](TStream& s) { WriteSkinData(s); },
        FBuiltIn && !FSkinFile.empty() && os::FileExists(FSkinFile));
}

void TvelSkinEngine::ReadSkinData(TStream& stream) {
    TMemoryStream bytes;
    bytes.LoadFromStream(stream);
    TTemporaryFileName file;
    SaveToUniqueFile(bytes, file, EngineTempBase, ".vsk", TempFileAttempts);
    std::string remembered = FSkinFile;
    SetSkinFile(file.Name());
    FSkinFile = remembered;
}

void TvelSkinEngine::WriteSkinData(TStream& stream) {
    TFileStream file(FSkinFile, fmOpenRead | fmShareDenyNone);
    stream.CopyFrom(file, 0);
}
