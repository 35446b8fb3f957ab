# ndk-build file of the game library, libgame.so: the glue in this folder, the game
# (Classes/) and the engine modules of EngineModules.mk, with the same sources as the
# desktop build of proj.android/CMakeLists.txt.
#
# Libraries from outside: zlib and the log library come with the NDK; pugixml, libcurl and
# nlohmann_json are imported as NDK modules (put prebuilt modules of those names on
# NDK_MODULE_PATH).

LOCAL_PATH := $(call my-dir)
REPO_ROOT := $(LOCAL_PATH)/../..

include $(CLEAR_VARS)
include $(LOCAL_PATH)/EngineModules.mk

LOCAL_MODULE := game
LOCAL_MODULE_FILENAME := libgame

GAME_SOURCES := $(wildcard $(LOCAL_PATH)/*.cpp) \
                $(wildcard $(REPO_ROOT)/Classes/*.cpp) \
                $(foreach module,$(ENGINE_MODULES),$(wildcard $(REPO_ROOT)/engine/$(module)/*.cpp))
LOCAL_SRC_FILES := $(GAME_SOURCES:$(LOCAL_PATH)/%=%)

LOCAL_C_INCLUDES := $(REPO_ROOT)/engine $(REPO_ROOT)/Classes $(LOCAL_PATH)
LOCAL_CPP_FEATURES := rtti exceptions
LOCAL_CPPFLAGS := -std=c++20 -Wall -Wextra
LOCAL_LDLIBS := -llog -lz -lGLESv2
LOCAL_STATIC_LIBRARIES := pugixml curl nlohmann_json

include $(BUILD_SHARED_LIBRARY)

$(call import-module,pugixml)
$(call import-module,curl)
$(call import-module,nlohmann_json)
