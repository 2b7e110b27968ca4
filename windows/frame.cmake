# The skinned window base: window procedure, non-client geometry, caption buttons, frame painter, region.
target_sources(velskin_windows PRIVATE SkinWindow.cpp)
