# ndk-build file of the game library, libgame.so: the glue in this folder, the game
# (Classes/) and the engine modules of EngineModules.mk, every source listed in Sources.mk,
# the same sources as the desktop build of proj.android/CMakeLists.txt (the test
# "jni_build_files" keeps them in step). The engine's Java classes the host app must
# compile with its own are in proj.android/java.
#
# Libraries from outside: zlib, the log library and OpenGL ES 2 come with the NDK. pugixml
# is imported as an NDK module: put a prebuilt module named "pugixml" (its headers and a
# static library, e.g. built from the pugixml release with ndk-build) on NDK_MODULE_PATH.
# nlohmann_json is a header-only library: its module only exports the include folder
# holding nlohmann/json.hpp. No HTTP library is needed: the HTTP client's transfers go
# through the host's Java network stack (engine/net/jvm with proj.android/java's
# EngineHttp), so net/CurlTransfer.cpp is left out.

LOCAL_PATH := $(call my-dir)
REPO_ROOT := $(LOCAL_PATH)/../..

include $(CLEAR_VARS)
include $(LOCAL_PATH)/EngineModules.mk

LOCAL_MODULE := game
LOCAL_MODULE_FILENAME := libgame

# Sources.mk lists every source file (relative to the repository root).
include $(LOCAL_PATH)/Sources.mk
LOCAL_SRC_FILES := $(addprefix ../../,$(GAME_SOURCE_FILES))

# The game's rooms: each class's header is included by its own name.
GAME_ROOMS := app screens shared $(addprefix activities/,$(notdir $(wildcard $(REPO_ROOT)/Classes/activities/*)))
LOCAL_C_INCLUDES := $(REPO_ROOT)/engine $(addprefix $(REPO_ROOT)/Classes/,$(GAME_ROOMS)) $(LOCAL_PATH)
LOCAL_CPP_FEATURES := rtti exceptions
LOCAL_CPPFLAGS := -std=c++20 -Wall -Wextra
LOCAL_LDLIBS := -llog -lz -lGLESv2
LOCAL_STATIC_LIBRARIES := pugixml nlohmann_json

include $(BUILD_SHARED_LIBRARY)

$(call import-module,pugixml)
$(call import-module,nlohmann_json)
