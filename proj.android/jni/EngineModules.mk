# The engine modules built into the game library (folders under engine/). The desktop
# build of libgame.so (proj.android/CMakeLists.txt) reads this same list, and the test
# "jni_build_files" checks it against the engine's modules, so the two builds stay in step.
ENGINE_MODULES := base render render/gles2 scene actions ui particles skeleton audio audio/host storage net net/jvm platform platform/jvm
