// What the engine asks of a skinned window, and how it gets one made.
//
// The engine keeps its registry of skinned windows as a list of this interface: the skinned
// window classes (the form window for framework forms, the raw window for dialog boxes) live in
// the windows layer above the engine and implement it. That layer also installs the factory
// through which the registry creates them; until a factory is installed, AddWindow registers
// nothing and every window keeps its standard look.
#pragma once

#include "platform/os/WinApi.h"

class TCustomForm;
class TvelSkinEngine;

class TvelSkinWindowIntf {
public:
    TvelSkinWindowIntf() = default;
    TvelSkinWindowIntf(const TvelSkinWindowIntf&) = delete;
    TvelSkinWindowIntf& operator=(const TvelSkinWindowIntf&) = delete;

    // The window this object skins; its identity in the registry.
    virtual HWND Handle() const = 0;
    // The engine that created the object.
    virtual TvelSkinEngine* Engine() const = 0;

    // Switches skinning of the window on or off (frame, region, menu bar, control skinners).
    virtual void SetSkinned(bool value) = 0;
    // Takes up the engine's current skin values and repaints.
    virtual void RefreshSkin() = 0;

    // The system-menu commands.
    virtual void MinimizeOrRestore() = 0;
    virtual void MaximizeOrRestore() = 0;
    virtual void CloseWindow() = 0;

    // Which caption buttons the last painting of the frame drew.
    virtual bool MinimizeDrawn() const = 0;
    virtual bool MaximizeDrawn() const = 0;
    virtual bool CloseDrawn() const = 0;

    // Destroys the object. Its teardown switches skinning off and takes it out of the engine's
    // list (TvelSkinEngine::UnregisterWindow).
    virtual void FreeSkinWindow() = 0;

protected:
    virtual ~TvelSkinWindowIntf() = default;
};

// Creates the skinned window for handle: a form window when form is set (the framework form that
// owns handle), a raw window otherwise. skinnedAsDialog is passed on unchanged. The object starts
// skinned or not according to engine.SkinningActive(). May raise; nothing is registered then.
using TSkinWindowFactory = TvelSkinWindowIntf* (*)(TvelSkinEngine& engine, HWND handle, bool skinnedAsDialog,
                                                   TCustomForm* form);

// Installs the factory (nullptr removes it); returns the previous one.
TSkinWindowFactory SetSkinWindowFactory(TSkinWindowFactory factory);
TSkinWindowFactory SkinWindowFactory();
