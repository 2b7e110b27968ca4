// Further skins stored with a form: a collection of items, each with its own skin file, password
// and reader, and its own "SkinData" (the archive bytes). Loading an item's skin fills only the
// item's reader; the engine keeps drawing from its own.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/Collection.h"
#include "platform/rtl/TypInfo.h"
#include "skinmodel/SkinReader.h"

class TvelSkinCollectionItem : public TCollectionItem {
    VEL_CLASS(TvelSkinCollectionItem, TCollectionItem)
public:
    explicit TvelSkinCollectionItem(TCollection* collection);
    ~TvelSkinCollectionItem() override;

    static void DeclareProperties(TPropertyList& list);

    const std::string& SkinFile() const { return FSkinFile; }
    void SetSkinFile(const std::string& value) { FSkinFile = value; }
    const std::string& Password() const { return FPassword; }
    void SetPassword(const std::string& value) { FPassword = value; }

    // The item's own skin; not ready until "SkinData" is read.
    TvelSkinReader& Reader() const { return *FReader; }

    void Assign(const TPersistent* source) override;
    using TPersistent::Assign;
    // "SkinData": written whenever the file SkinFile exists.
    void DefineProperties(TFiler& filer) override;

    void ReadSkinData(TStream& stream);
    void WriteSkinData(TStream& stream);

private:
    std::string FSkinFile;
    std::string FPassword;
    std::unique_ptr<TvelSkinReader> FReader;
};

class TvelSkinCollection : public TCollection {
    VEL_CLASS(TvelSkinCollection, TCollection)
public:
    // owner: the engine (for naming and streaming).
    explicit TvelSkinCollection(TPersistent* owner);

    TvelSkinCollectionItem* Items(int index) const { return ItemsAs<TvelSkinCollectionItem>(index); }
    TvelSkinCollectionItem* Add() { return static_cast<TvelSkinCollectionItem*>(TCollection::Add()); }
};
