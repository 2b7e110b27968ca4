// The skinned window classes of the windows layer, made known to the engine.
#pragma once

// Installs the engine's window factory: from then on the engine's registry skins a framework
// form with a TvelSkinWindowVCL. A window without a form is not skinned yet (its class comes
// with the raw-window work). Programs call it once at start-up, before the first engine loads.
void RegisterSkinWindowClasses();
