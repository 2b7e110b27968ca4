// Root of the framework's class tree. The full object model (class references, "is" tests) grows
// on top of this; everything that is listed as an object in a string list derives from it.
#pragma once

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};
