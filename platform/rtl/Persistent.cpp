/*
 * Provides the default assignment protocol and the two filers that stream defined binary
 * properties. Assign hands the work to the source's AssignTo, whose default raises EConvertError.
 * ReadBinaryProperty and WriteBinaryProperties run an object's DefineProperties against a filer. A
 * TReader reads only the first definition whose name matches, and a TWriter captures the bytes of
 * every property that has data.
 */
#include "platform/rtl/Persistent.h"

#include "platform/rtl/SysUtils.h"

namespace {

[[noreturn]] void RaiseAssignError(const TPersistent* source, const TPersistent* dest) {
    // A null source is named "nil", so Assign(nullptr) on a TBar raises "Cannot assign a nil to a
    // TBar".
    std::string from = source ? source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + from + " to a " + dest->ClassName());
}

}  // namespace

void TPersistent::Assign(const TPersistent* source) {
    if (!source) RaiseAssignError(source, this);
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { RaiseAssignError(this, dest); }

void TPersistent::DefineProperties(TFiler&) {}

TReader::TReader(std::string propertyName, TStream& data)
    : TFiler(true), FPropertyName(std::move(propertyName)), FData(data) {}

void TReader::DefineBinaryProperty(std::string_view name, TStreamProc readData, TStreamProc, bool) {
    if (FFound || !SameText(name, FPropertyName)) return;
    if (!readData) throw EFilerError("Property " + std::string(name) + " cannot be read");
    FFound = true;
    // The property sees exactly its own bytes, from position 0.
    TMemoryStream bytes;
    // The guard is needed because CopyFrom treats a count of 0 as "the whole source from its
    // start", so an exhausted stream must give an empty property instead.
    std::int64_t remaining = FData.Size() - FData.Position();
    if (remaining > 0) bytes.CopyFrom(FData, remaining);
    bytes.SetPosition(0);
    readData(bytes);
}

void TWriter::DefineBinaryProperty(std::string_view name, TStreamProc, TStreamProc writeData, bool hasData) {
    if (!hasData || !writeData) return;
    TMemoryStream data;
    writeData(data);
    FProperties.push_back({std::string(name), std::move(data.Bytes())});
}

void ReadBinaryProperty(TPersistent& obj, std::string_view name, TStream& data) {
    TReader reader{std::string(name), data};
    obj.DefineProperties(reader);
    if (!reader.Found())
        throw EFilerError("Error reading " + std::string(obj.ClassName()) + "." + std::string(name) +
                          ": property does not exist");
}

std::vector<TWriter::TBinaryProperty> WriteBinaryProperties(TPersistent& obj) {
    TWriter writer;
    obj.DefineProperties(writer);
    return writer.Properties();
}
