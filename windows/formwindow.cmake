# The skinned window of a framework form, and the factory the engine makes windows through.
target_sources(velskin_windows PRIVATE SkinWindowVCL.cpp SkinWindowVCLControls.cpp SkinWindowFactory.cpp)
