#pragma once
// platform: what the game needs to know about the device and the host app, each behind a
// seam with a desktop back-end and a recording one for tests:
//  - Application: the delegate the platform calls as the app launches, leaves and returns;
//  - Device: the device's two-letter language code (an override, the environment, or the host);
//  - MessageBox: the native message box (a log line on the desktop, recorded in tests);
//  - JniHelper: calls to the host app's static Java methods by class path, name and JNI
//    signature, through a HostBridge (a recording host in tests, a tracing stand-in on the
//    desktop; on Android a back-end over the JavaVM). A method the host lacks is a silent
//    no-op, never a crash.
// Depends on base only. JNI headers belong in the JavaVM back-end alone.

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/HostBridge.h"
#include "platform/JniHelper.h"
#include "platform/JniSignature.h"
#include "platform/LogMessageBox.h"
#include "platform/MessageBox.h"
#include "platform/RecordingHost.h"
#include "platform/RecordingMessageBox.h"
#include "platform/TraceHost.h"
