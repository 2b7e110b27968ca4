// TPersistent — objects that can be assigned to one another and streamed — and the filers that
// carry their defined (non-published) properties.
//
// Assignment: `dest.Assign(source)` copies source into dest. TPersistent::Assign asks the source
// to do it (source->AssignTo(*this)); TPersistent::AssignTo raises EConvertError ("Cannot assign
// a TFoo to a TBar"). A class that can copy from some source overrides Assign, handles the classes
// it knows and calls inherited::Assign for the rest; a class that knows how to copy itself into a
// foreign class overrides AssignTo the same way. Assign(nullptr) is an error unless a class
// handles it.
//
// Defined properties: besides its published properties (TypInfo.h) an object can stream data of
// its own — binary blobs such as "SkinData" — by overriding DefineProperties:
//
//     void DefineProperties(TFiler& filer) override {
//         inherited::DefineProperties(filer);
//         filer.DefineBinaryProperty("SkinData",
//             [this](TStream& s) { ReadSkinData(s); },
//             [this](TStream& s) { WriteSkinData(s); },
//             FSkinData.Size() > 0);
//     }
//
// A filer is either reading (TReader: offers data of one named property) or writing (TWriter:
// collects the data of every property that has data). The form loader reads a binary property
// with ReadBinaryProperty(obj, name, data).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Object.h"
#include "platform/rtl/Streams.h"

class TFiler;

// Raised when an assignment between two classes is not supported.
class EConvertError : public Exception {
    using Exception::Exception;
};
// Raised by a filer for a defined property nobody defines.
class EFilerError : public EStreamError {
    using EStreamError::EStreamError;
};

class TPersistent : public TObject {
    VEL_CLASS(TPersistent, TObject)
public:
    // Copies source into this object (see the header comment). Raises EConvertError when neither
    // side knows how.
    virtual void Assign(const TPersistent* source);
    void Assign(const TPersistent& source) { Assign(&source); }

    // Declares the object's non-published streamed properties to the filer; the default declares
    // none. Overrides call the inherited one first.
    virtual void DefineProperties(TFiler& filer);

    // The object this one belongs to for naming and streaming (a collection's owner, an item's
    // collection, a component's owner); nullptr by default.
    virtual TPersistent* GetOwner() const { return nullptr; }

protected:
    // Copies this object into dest; the default raises EConvertError.
    virtual void AssignTo(TPersistent* dest) const;
};

using TStreamProc = std::function<void(TStream&)>;

class TFiler {
public:
    virtual ~TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    bool IsReading() const { return FReading; }
    bool IsWriting() const { return !FReading; }

    // Declares one binary property. readData receives a stream positioned at the start of the
    // property's bytes (its size is the data's size); writeData writes the property's bytes;
    // hasData tells a writer whether there is anything to write. Either procedure may be empty
    // when the property is only read or only written.
    virtual void DefineBinaryProperty(std::string_view name, TStreamProc readData, TStreamProc writeData,
                                      bool hasData) = 0;

protected:
    explicit TFiler(bool reading) : FReading(reading) {}

private:
    bool FReading;
};

// Reading side: offers the bytes of one property, found by name (case-insensitively) among the
// ones the object defines. The data is read from its current position to its end.
class TReader : public TFiler {
public:
    TReader(std::string propertyName, TStream& data);
    void DefineBinaryProperty(std::string_view name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;
    // Whether the object defined the property (and it was read).
    bool Found() const { return FFound; }

private:
    std::string FPropertyName;
    TStream& FData;
    bool FFound = false;
};

// Writing side: collects, in definition order, every binary property that has data.
class TWriter : public TFiler {
public:
    struct TBinaryProperty {
        std::string Name;
        std::vector<std::uint8_t> Data;
    };
    TWriter() : TFiler(false) {}
    void DefineBinaryProperty(std::string_view name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;
    const std::vector<TBinaryProperty>& Properties() const { return FProperties; }

private:
    std::vector<TBinaryProperty> FProperties;
};

// Feeds data (from its current position) to obj's defined binary property called name. Raises
// EFilerError ("Error reading TFoo.Name: property does not exist") when obj defines no such property.
void ReadBinaryProperty(TPersistent& obj, std::string_view name, TStream& data);
// The defined binary properties of obj that have data, with their bytes.
std::vector<TWriter::TBinaryProperty> WriteBinaryProperties(TPersistent& obj);
